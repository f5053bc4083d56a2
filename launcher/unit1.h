// The window of the game menu: three captions that start the games.
#pragma once

#include "controls.h"

#include <QWidget>

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

private:
    void Label1MouseEnter(QObject* Sender);
    void Label1MouseLeave(QObject* Sender);
    void Label1Click();
    void Label2Click();
    void Label3Click();

    platform::Label* Label1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::Label* Label3 = nullptr;
};
