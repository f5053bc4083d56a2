// What the Qt back end tells of the screen: its pixels per inch, and the size of a caption.
#include "platform/qt/native.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace platform::backend {

int screenPixelsPerInch()
{
    // Qt scales windows to the screen itself and tells the screen in its own pixels, so that
    // nothing is scaled twice.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

Size measureCaption(const Font& font, const std::string& caption)
{
    const QFont shown = qt::makeFont(font);
    // As a label measures its plain text for its size hint.
    const QRect extent = QFontMetrics(shown).boundingRect(QRect(0, 0, 2000, 2000),
                                                          Qt::AlignLeft | Qt::AlignTop,
                                                          qt::toQt(caption));
    return {extent.width(), qt::textHeight(shown)};
}

} // namespace platform::backend
