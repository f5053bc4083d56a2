// What the Qt back end tells screen readers beyond what Qt derives itself: the layer's names
// and descriptions, captions out of view or clicked by a screen reader, and announcements.
#pragma once

#include "platform/values.h"

#include <QAccessible>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform::qt {

// A caption or a panel whose accessible object the back end makes itself: Qt's own would
// offer it while it lies out of view, and give a caption no default action.
class ReaderWidget {
public:
    ReaderWidget();
    virtual ~ReaderWidget() = default;

    virtual QAccessible::Role readerRole() const = 0;
    virtual QString readerCaption() const = 0;
    // A screen reader's default action clicked it.
    virtual void readerClick() {}

    Accessibility accessibility;
};

// Tells screen readers what the layer derived of the widget.
void describeToReaders(QWidget* widget, const Accessibility& accessibility);

class Announcement;

// Has screen readers speak texts on behalf of a window, as notifications that show.
class Announcer {
public:
    explicit Announcer(QWidget* window) : window_(window) {}
    void announce(const QString& text);

private:
    QWidget* window_;
    // Made at the first announcement, as a child of the window, and freed with it.
    QPointer<QObject> self_;
    Announcement* announcement_ = nullptr;
};

} // namespace platform::qt
