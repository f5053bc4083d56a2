// The whole-number conversion of edit-field text: accepted forms, refused forms, limits, wrap.
#include "failure.h"
#include "number_text.h"

#include <QtTest>

using platform::IntToStr;
using platform::parseInteger;

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void accepts_data();
    void accepts();
    void refuses_data();
    void refuses();
    void writesDecimal();
};

void TestNumberText::accepts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << QByteArray("1000") << 1000;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("plus") << QByteArray("+5") << 5;
    QTest::newRow("minus") << QByteArray("-5") << -5;
    QTest::newRow("minus zero") << QByteArray("-0") << 0;
    QTest::newRow("leading blanks") << QByteArray("   42") << 42;
    QTest::newRow("blanks before sign") << QByteArray("  -42") << -42;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483648LL);
    QTest::newRow("dollar hex") << QByteArray("$ff") << 255;
    QTest::newRow("x hex") << QByteArray("x10") << 16;
    QTest::newRow("X hex") << QByteArray("XaB") << 171;
    QTest::newRow("0x hex") << QByteArray("0x7FFFFFFF") << 2147483647;
    QTest::newRow("0X hex") << QByteArray("0X1") << 1;
    QTest::newRow("signed hex") << QByteArray("-$10") << -16;
    QTest::newRow("hex wraps") << QByteArray("$80000000") << int(-2147483648LL);
    QTest::newRow("hex wraps to -1") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("negated wrapped hex") << QByteArray("-$FFFFFFFF") << 1;
    QTest::newRow("hex leading zeros") << QByteArray("$000000000001") << 1;
}

void TestNumberText::accepts()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(parseInteger(text.toStdString()), value);
}

void TestNumberText::refuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blanks only") << QByteArray("   ");
    QTest::newRow("trailing blank") << QByteArray("5 ");
    QTest::newRow("blank after sign") << QByteArray("- 5");
    QTest::newRow("two signs") << QByteArray("--5");
    QTest::newRow("sign only") << QByteArray("-");
    QTest::newRow("letters") << QByteArray("abc");
    QTest::newRow("digits then letter") << QByteArray("12a");
    QTest::newRow("decimal point") << QByteArray("1.5");
    QTest::newRow("tab before") << QByteArray("\t5");
    QTest::newRow("above largest") << QByteArray("2147483648");
    QTest::newRow("below smallest") << QByteArray("-2147483649");
    QTest::newRow("far too long") << QByteArray("99999999999999999999999");
    QTest::newRow("hex prefix only") << QByteArray("$");
    QTest::newRow("0x only") << QByteArray("0x");
    QTest::newRow("hex too large") << QByteArray("$100000000");
    QTest::newRow("hex bad digit") << QByteArray("$fg");
    QTest::newRow("sign after prefix") << QByteArray("$-1");
    QTest::newRow("cyrillic") << QByteArray("пять");
}

void TestNumberText::refuses()
{
    QFETCH(QByteArray, text);
    try {
        parseInteger(text.toStdString());
        QFAIL("the text was accepted");
    } catch (const platform::Failure& failure) {
        QCOMPARE(QString::fromUtf8(failure.what()),
                 "''" + QString::fromUtf8(text) + "'' is not a valid integer value");
    }
}

void TestNumberText::writesDecimal()
{
    QCOMPARE(QString::fromStdString(IntToStr(0)), QStringLiteral("0"));
    QCOMPARE(QString::fromStdString(IntToStr(-2147483648LL)), QStringLiteral("-2147483648"));
    QCOMPARE(QString::fromStdString(IntToStr(1001)), QStringLiteral("1001"));
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "test_number_text.moc"
