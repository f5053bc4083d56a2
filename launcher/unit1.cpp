// The window of the game menu.
#include "unit1.h"

#include "guard.h"
#include "shell.h"
#include "texts.h"

namespace texts = launcher::texts;

namespace {

const QColor hoverColour(253, 131, 113);

platform::Label* placeCaption(QWidget* form, const char* name, const char* caption, QPoint at)
{
    auto* label = new platform::Label(QString(), form);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(platform::makeFont({QStringLiteral("Tahoma")}, 21));
    platform::setFontColour(label, platform::clRed);
    label->setCaption(QString::fromUtf8(caption));
    label->resize(label->width(), 25);
    label->move(at);
    return label;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    platform::makeFixedWindow(this, QString(), QSize(274, 228), platform::clLime);
    setFont(platform::makeFont({QStringLiteral("Tahoma")}, 11));
    Label1 = placeCaption(this, "Label1", texts::PuzzleCaption, {87, 40});
    Label2 = placeCaption(this, "Label2", texts::GuessCaption, {72, 88});
    Label3 = placeCaption(this, "Label3", texts::OtherCaption, {88, 144});
    platform::centreOnScreen(this);

    using platform::bind;
    for (platform::Label* label : {Label1, Label2, Label3}) {
        bind(label, &platform::Label::mouseEnter, this, [this, label] { Label1MouseEnter(label); });
        bind(label, &platform::Label::mouseLeave, this, [this, label] { Label1MouseLeave(label); });
    }
    bind(Label1, &platform::Label::clicked, this, [this] { Label1Click(); });
    bind(Label2, &platform::Label::clicked, this, [this] { Label2Click(); });
    bind(Label3, &platform::Label::clicked, this, [this] { Label3Click(); });
}

void TForm1::Label1MouseEnter(QObject* Sender)
{
    platform::setFontColour(platform::senderAs<platform::Label>(Sender), hoverColour);
}

void TForm1::Label1MouseLeave(QObject* Sender)
{
    platform::setFontColour(platform::senderAs<platform::Label>(Sender), platform::clRed);
}

void TForm1::Label1Click()
{
    platform::ShellExecute(this, QString::fromUtf8(texts::PuzzleProgram));
}

void TForm1::Label2Click()
{
    platform::ShellExecute(this, QString::fromUtf8(texts::GuessProgram));
}

void TForm1::Label3Click()
{
    platform::ShellExecute(this, QString::fromUtf8(texts::OtherProgram));
}
