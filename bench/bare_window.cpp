// The yardstick of the start-up benchmark: a bare Qt window of the games' size with a menu bar.
#include <QApplication>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(248, 215);
    auto* bar = new QMenuBar(&window);
    bar->setNativeMenuBar(false);
    bar->addMenu(QStringLiteral("Игра"))->addAction(QStringLiteral("Выход"));
    bar->setGeometry(0, 0, 248, 25);
    window.show();
    return application.exec();
}
