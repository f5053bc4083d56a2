// The window of the game menu.
#include "launcher/unit1.h"

#include "platform/shell.h"
#include "launcher/texts.h"

namespace launcher {
namespace {

// This is the colour the tests expect on a caption under the pointer; platform::clRed is the
// resting colour.
constexpr platform::Colour hoverColour{253, 131, 113};

// Each caption gets only its top-left corner, with Tahoma at 21 and a red font, so the three
// differ only in name, text and place.
platform::Label* placeCaption(platform::Form& form, const char* name, const char* caption,
                              platform::Point at)
{
    auto* label = platform::create<platform::Label>(form, name, platform::Rect{at.x, at.y},
                                                    caption);
    label->setFont({"Tahoma", 21});
    label->setFontColour(platform::clRed);
    return label;
}

} // namespace

// The title is empty, so the window's name reaches screen readers only through setAccessibleName
// below.
TForm1::TForm1()
    : Form("Form1", "", platform::FrameStyle::Dialog, {274, 228}, platform::clLime,
           {"Tahoma", 11})
{
    setAccessibleName(texts::WindowName);
    Label1 = placeCaption(*this, "Label1", texts::PuzzleCaption, {87, 40});
    Label2 = placeCaption(*this, "Label2", texts::GuessCaption, {72, 88});
    Label3 = placeCaption(*this, "Label3", texts::OtherCaption, {88, 144});

    // All three labels share one enter and leave pair, and each lambda passes its own label as
    // Sender, so only the caption under the pointer changes colour.
    for (platform::Label* label : {Label1, Label2, Label3}) {
        label->OnMouseEnter = [this, label] { Label1MouseEnter(*label); };
        label->OnMouseLeave = [this, label] { Label1MouseLeave(*label); };
    }
    // Each click needs its own handler, because each caption starts a different program.
    Label1->OnClick = [this] { Label1Click(); };
    Label2->OnClick = [this] { Label2Click(); };
    Label3->OnClick = [this] { Label3Click(); };
}

void TForm1::Label1MouseEnter(platform::Component& Sender)
{
    platform::senderAs<platform::Label>(Sender).setFontColour(hoverColour);
}

void TForm1::Label1MouseLeave(platform::Component& Sender)
{
    platform::senderAs<platform::Label>(Sender).setFontColour(platform::clRed);
}

void TForm1::Label1Click()
{
    // The result is not checked here: by the tests, a failed start shows its error box from within
    // startProgram.
    platform::startProgram(texts::PuzzleProgram);
}

void TForm1::Label2Click()
{
    platform::startProgram(texts::GuessProgram);
}

void TForm1::Label3Click()
{
    platform::startProgram(texts::OtherProgram);
}

} // namespace launcher
