// The message box and the error box: caption, icon, button, line breaks, full stop, guard.
#include "dialogs.h"
#include "failure.h"
#include "guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace platform;

namespace {

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool okIsDefault = false;
    bool modal = false;
};

// Looks at the box that is about to be shown modally, then presses its "OK".
void pressOkOnNextBox(SeenBox& seen)
{
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = {box->windowTitle(), box->text(), box->icon(),
                int(box->buttons().size()), box->defaultButton() == box->button(QMessageBox::Ok),
                box->isModal()};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void realMessageBoxIsModalWithOneOk();
    void realErrorBoxHasErrorIcon();
    void errorTextGetsFullStop_data();
    void errorTextGetsFullStop();
    void guardShowsFailureAndSkipsRest();
    void titleDefaultsToProgramName();
};

void TestDialogs::cleanup()
{
    setApplicationTitle({});
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestDialogs::realMessageBoxIsModalWithOneOk()
{
    setApplicationTitle("Тайномер");
    SeenBox seen;
    pressOkOnNextBox(seen);
    ShowMessage("Вы выиграли!!!\r\nКолличество попыток:1.\rЧисло:5.");
    QCOMPARE(seen.caption, "Тайномер");
    QCOMPARE(seen.text, "Вы выиграли!!!\nКолличество попыток:1.\nЧисло:5.");
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, 1);
    QVERIFY(seen.okIsDefault);
    QVERIFY(seen.modal);
}

void TestDialogs::realErrorBoxHasErrorIcon()
{
    setApplicationTitle("Zazavado");
    SeenBox seen;
    pressOkOnNextBox(seen);
    ShowError("''x'' is not a valid integer value");
    QCOMPARE(seen.caption, "Zazavado");
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, "''x'' is not a valid integer value.");
}

void TestDialogs::errorTextGetsFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "No such file" << "No such file.";
    QTest::newRow("cyrillic") << "Число «от» больше числа «до»" << "Число «от» больше числа «до».";
    QTest::newRow("digit") << "JPEG error #42" << "JPEG error #42.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("below full stop") << "Really!" << "Really!";
    QTest::newRow("empty") << "" << "";
}

void TestDialogs::errorTextGetsFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    BoxRecorder recorder;
    ShowError(message);
    QCOMPARE(recorder.boxes().size(), std::size_t(1));
    QCOMPARE(recorder.boxes()[0].kind, BoxKind::Error);
    QCOMPARE(recorder.boxes()[0].text, shown);
}

void TestDialogs::guardShowsFailureAndSkipsRest()
{
    BoxRecorder recorder;
    bool restRan = false;
    auto handler = guarded([&restRan](int value) {
        if (value < 0)
            throw Failure("''-'' is not a valid integer value");
        restRan = true;
    });
    handler(-1);
    QVERIFY(!restRan);
    QCOMPARE(recorder.boxes().size(), std::size_t(1));
    QCOMPARE(recorder.boxes()[0].text, "''-'' is not a valid integer value.");
    handler(1);
    QVERIFY(restRan);
    QCOMPARE(recorder.boxes().size(), std::size_t(1));
}

void TestDialogs::titleDefaultsToProgramName()
{
    // The test program is test_dialogs: cut at no full stop, the rest lower-cased.
    QCOMPARE(applicationTitle(), "test_dialogs");
    BoxRecorder recorder;
    ShowMessage("x");
    QCOMPARE(recorder.boxes()[0].caption, "test_dialogs");
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
