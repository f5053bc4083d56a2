// The window of the game menu: three captions that start the games.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"

namespace launcher {

class TForm1 : public platform::Form {
public:
    TForm1();

private:
    // The pointer over a caption lights it up; leaving it turns it back to red.
    void Label1MouseEnter(platform::Component& Sender);
    void Label1MouseLeave(platform::Component& Sender);
    // A click on a caption starts its program.
    void Label1Click();
    void Label2Click();
    void Label3Click();

    platform::Label* Label1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::Label* Label3 = nullptr;
};

} // namespace launcher
