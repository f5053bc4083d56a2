// The pseudo-random generator: a seed fixes the draws, and every draw stays in its range.
#include "random.h"

#include <QtTest>

#include <set>

using platform::Random;

namespace {
Random fixedSeed(std::uint32_t seed)
{
    return Random([seed] { return seed; });
}
} // namespace

class TestRandom : public QObject {
    Q_OBJECT
private slots:
    void sameSeedSameDraws();
    void randomizeTakesTheSeedSourceAgain();
    void drawsStayInRange_data();
    void drawsStayInRange();
    void smallRangeReachesEveryValue();
};

void TestRandom::sameSeedSameDraws()
{
    Random first = fixedSeed(7);
    Random second = fixedSeed(7);
    Random other = fixedSeed(8);
    std::vector<std::uint64_t> a, b, c;
    for (int i = 0; i < 20; ++i) {
        a.push_back(first.random(1000));
        b.push_back(second.random(1000));
        c.push_back(other.random(1000));
    }
    QVERIFY(a == b);
    QVERIFY(a != c);
}

void TestRandom::randomizeTakesTheSeedSourceAgain()
{
    std::uint32_t seed = 1;
    Random random([&seed] { return seed; });
    const auto firstDraw = random.random(1u << 30);
    random.randomize();
    QCOMPARE(random.random(1u << 30), firstDraw);
    seed = 2;
    random.randomize();
    QVERIFY(random.random(1u << 30) != firstDraw);
}

void TestRandom::drawsStayInRange_data()
{
    QTest::addColumn<qint64>("low");
    QTest::addColumn<qint64>("high");
    QTest::newRow("one value") << qint64(5) << qint64(5);
    QTest::newRow("two values") << qint64(-1) << qint64(0);
    QTest::newRow("default interval") << qint64(1) << qint64(1000);
    QTest::newRow("whole 32-bit range") << qint64(-2147483648LL) << qint64(2147483647);
}

void TestRandom::drawsStayInRange()
{
    QFETCH(qint64, low);
    QFETCH(qint64, high);
    Random random = fixedSeed(12345);
    for (int i = 0; i < 200; ++i) {
        const qint64 value = random.between(low, high);
        QVERIFY2(value >= low && value <= high, qPrintable(QString::number(value)));
    }
}

void TestRandom::smallRangeReachesEveryValue()
{
    Random random = fixedSeed(99);
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 400; ++i)
        seen.insert(random.random(16));
    QCOMPARE(seen.size(), std::size_t(16));
    QCOMPARE(*seen.rbegin(), std::uint64_t(15));
}

QTEST_APPLESS_MAIN(TestRandom)
#include "test_random.moc"
