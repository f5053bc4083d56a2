// Screen readers on Qt: the accessible objects of captions and panels, the layer's names and
// descriptions, and announcements as notifications.
#include "platform/qt/accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QWidget>

namespace platform::qt {
namespace {

class ReaderAccessible : public QAccessibleWidget {
public:
    ReaderAccessible(QWidget* widget, ReaderWidget& reader)
        : QAccessibleWidget(widget, reader.readerRole()), reader_(reader)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return reader_.readerCaption();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!reader_.accessibility.offered)
            state.invisible = true;
        // Its form holds the focus for it; the window's own state says so too, as the one that
        // has the keys.
        if (reader_.accessibility.reached)
            state.focusable = state.focused = true;
        return state;
    }
    QStringList actionNames() const override
    {
        if (reader_.accessibility.clickable)
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (reader_.accessibility.clickable && action == pressAction())
            reader_.readerClick();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    ReaderWidget& reader_;
};

QAccessibleInterface* readerInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (auto* reader = dynamic_cast<ReaderWidget*>(widget))
        return new ReaderAccessible(widget, *reader);
    return nullptr;
}

} // namespace

// What a form announces: an object without a window of its own, of the notification role, that
// shows each time with its text, as Linux screen readers expect notifications to.
class Announcement : public QAccessibleObject {
public:
    Announcement(QObject* self, QWidget* window) : QAccessibleObject(self), window_(window) {}

    void setText(const QString& text) { text_ = text; }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(window_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? text_ : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QWidget* window_;
    QString text_;
};

ReaderWidget::ReaderWidget()
{
    // Before the first of these widgets can be asked for its accessible object.
    static const bool installed = (QAccessible::installFactory(readerInterface), true);
    (void)installed;
}

void describeToReaders(QWidget* widget, const Accessibility& accessibility)
{
    widget->setAccessibleName(QString::fromStdString(accessibility.name));
    widget->setAccessibleDescription(QString::fromStdString(accessibility.description));
    auto* reader = dynamic_cast<ReaderWidget*>(widget);
    if (!reader)
        return;
    const bool wasOffered = reader->accessibility.offered;
    const bool wasReached = reader->accessibility.reached;
    reader->accessibility = accessibility;
    // As Qt tells a widget that takes the focus: the bridge then has AT-SPI move the focus.
    if (!wasReached && accessibility.reached) {
        QAccessibleEvent event(widget, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
    // Qt's bridge to AT-SPI passes on only a few state changes, and none of visibility; a
    // showing or hiding reaches screen readers as the change of their "showing" state.
    if (wasOffered != accessibility.offered) {
        QAccessibleEvent event(widget,
                               accessibility.offered ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
    }
}

void Announcer::announce(const QString& text)
{
    // Without a screen reader there is nobody to tell, and no object to make.
    if (!QAccessible::isActive())
        return;
    if (!self_) {
        self_ = new QObject(window_);
        announcement_ = new Announcement(self_, window_);
        QAccessible::registerAccessibleInterface(announcement_);
    }
    announcement_->setText(text);
    QAccessibleEvent event(announcement_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

} // namespace platform::qt
