// The window of the game menu: its captions, their hover colour, and the games they start.
#include "dialogs.h"
#include "unit1.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QColor restingRed(255, 0, 0);
const QColor hoverColour(253, 131, 113);

// The menu in a directory of its own, with stand-in games that note where they ran.
class MenuWindow {
public:
    MenuWindow()
    {
        previousDirectory_ = QDir::currentPath();
        QDir::setCurrent(directory_.path());
        QDir().mkdir(QStringLiteral("Data"));
        form = std::make_unique<TForm1>();
        form->show();
    }
    ~MenuWindow()
    {
        form.reset();
        QDir::setCurrent(previousDirectory_);
    }

    QLabel* label(const char* name) const { return form->findChild<QLabel*>(name); }
    QColor colourOf(const char* name) const
    {
        return label(name)->palette().color(QPalette::WindowText);
    }
    void enter(const char* name) const
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(label(name), &event);
    }
    void leave(const char* name) const
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(label(name), &event);
    }
    void click(const char* name) const { QTest::mouseClick(label(name), Qt::LeftButton); }

    // A stand-in game that appends its working directory to started.txt.
    void addGame(const QString& file, QFile::Permissions permissions) const
    {
        QFile game(QStringLiteral("Data/") + file);
        QVERIFY(game.open(QIODevice::WriteOnly));
        game.write("#!/bin/sh\npwd >> started.txt\n");
        game.close();
        QVERIFY(game.setPermissions(permissions));
    }
    QStringList startedIn() const
    {
        QFile log(QStringLiteral("started.txt"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString path() const { return QDir::current().canonicalPath(); }

    platform::BoxRecorder boxes;
    std::unique_ptr<TForm1> form;

private:
    QTemporaryDir directory_;
    QString previousDirectory_;
};

const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

class TestLauncherForm : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void windowAndCaptions_data();
    void windowAndCaptions();
    void hoverFollowsThePointer();
    void clickStartsGameInMenusDirectory_data();
    void clickStartsGameInMenusDirectory();
    void twoClicksStartTwoCopies();
    void unstartableProgramShowsOwnedErrorBox_data();
    void unstartableProgramShowsOwnedErrorBox();
};

void TestLauncherForm::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestLauncherForm::windowAndCaptions_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("Label1") << QByteArray("Label1") << "Zazavado" << QPoint(87, 40);
    QTest::newRow("Label2") << QByteArray("Label2") << "Тайномер" << QPoint(72, 88);
    QTest::newRow("Label3") << QByteArray("Label3") << "Reriviru" << QPoint(88, 144);
}

void TestLauncherForm::windowAndCaptions()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, caption);
    QFETCH(QPoint, position);
    MenuWindow window;
    QVERIFY(window.form->windowTitle().trimmed().isEmpty());
    QCOMPARE(window.form->size(), QSize(274, 228));
    QCOMPARE(window.form->minimumSize(), window.form->maximumSize());
    QCOMPARE(window.form->palette().color(QPalette::Window), QColor(0, 255, 0));

    QLabel* label = window.label(name);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->pos(), position);
    QCOMPARE(label->height(), 25);
    QCOMPARE(label->font().pixelSize(), 21);
    QCOMPARE(window.colourOf(name), restingRed);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QCOMPARE(label->width(), label->sizeHint().width());
}

void TestLauncherForm::hoverFollowsThePointer()
{
    MenuWindow window;
    window.enter("Label1");
    QCOMPARE(window.colourOf("Label1"), hoverColour);
    QCOMPARE(window.colourOf("Label2"), restingRed);

    // Straight from one caption to the next: at most one is highlighted.
    window.leave("Label1");
    window.enter("Label2");
    QCOMPARE(window.colourOf("Label1"), restingRed);
    QCOMPARE(window.colourOf("Label2"), hoverColour);

    // A click does not change the colour while the pointer stays.
    window.click("Label2");
    QCOMPARE(window.colourOf("Label2"), hoverColour);
    window.leave("Label2");
    QCOMPARE(window.colourOf("Label2"), restingRed);
    QCOMPARE(window.colourOf("Label3"), restingRed);
}

void TestLauncherForm::clickStartsGameInMenusDirectory_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("Zazavado") << QByteArray("Label1") << "Zazavado";
    QTest::newRow("Тайномер") << QByteArray("Label2") << "Тайномер";
    QTest::newRow("Reriviru") << QByteArray("Label3") << "Rezu";
}

void TestLauncherForm::clickStartsGameInMenusDirectory()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, file);
    MenuWindow window;
    window.addGame(file, runnable);
    window.click(name);
    QTRY_COMPARE_WITH_TIMEOUT(window.startedIn(), QStringList{window.path()}, 5000);
    QVERIFY(window.boxes.boxes().empty());
    QVERIFY(window.form->isVisible());
}

void TestLauncherForm::twoClicksStartTwoCopies()
{
    MenuWindow window;
    window.addGame(QStringLiteral("Zazavado"), runnable);
    window.click("Label1");
    window.click("Label1");
    QTRY_COMPARE_WITH_TIMEOUT(window.startedIn().size(), 2, 5000);
}

void TestLauncherForm::unstartableProgramShowsOwnedErrorBox_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << false << "No such file or directory";
    QTest::newRow("not runnable") << true << "Permission denied";
}

void TestLauncherForm::unstartableProgramShowsOwnedErrorBox()
{
    QFETCH(bool, present);
    QFETCH(QString, reason);
    MenuWindow window;
    if (present)
        window.addGame(QStringLiteral("Rezu"), QFile::ReadOwner | QFile::WriteOwner);
    window.click("Label3");
    QCOMPARE(window.boxes.boxes().size(), std::size_t(1));
    const platform::ShownBox& box = window.boxes.boxes()[0];
    QCOMPARE(box.kind, platform::BoxKind::Error);
    QCOMPARE(box.owner, window.form.get());
    QCOMPARE(box.caption, "test_launcher_form");
    QCOMPARE(box.text, "Cannot start \"" + QDir::current().absoluteFilePath("Data/Rezu") + "\". "
                           + reason + ".");
    QCOMPARE(window.colourOf("Label3"), restingRed);
}

QTEST_MAIN(TestLauncherForm)
#include "test_form.moc"
