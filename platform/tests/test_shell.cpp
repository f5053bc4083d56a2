// The shell's mapping of program names as the menu gives them to this platform's files.
#include "shell.h"

#include <QtTest>

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void mapsShellNames_data();
    void mapsShellNames();
};

void TestShell::mapsShellNames_data()
{
    QTest::addColumn<QString>("shellName");
    QTest::addColumn<QString>("file");
    QTest::newRow("puzzle") << "Data\\Zazavado.exe" << "Data/Zazavado";
    QTest::newRow("guess") << "Data\\Тайномер.exe" << "Data/Тайномер";
    QTest::newRow("outside program") << "Data\\Rezu.exe" << "Data/Rezu";
    QTest::newRow("upper-case suffix") << "Data\\GAME.EXE" << "Data/GAME";
    QTest::newRow("no suffix") << "Data\\readme" << "Data/readme";
    QTest::newRow("suffix only inside") << "Data\\a.exe.txt" << "Data/a.exe.txt";
}

void TestShell::mapsShellNames()
{
    QFETCH(QString, shellName);
    QFETCH(QString, file);
    QCOMPARE(platform::programFile(shellName), file);
}

QTEST_APPLESS_MAIN(TestShell)
#include "test_shell.moc"
