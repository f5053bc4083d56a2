// Message and error boxes on QMessageBox, owned by the active form, centred on the screen.
#include "platform/backend.h"

#include "platform/form.h"
#include "platform/qt/native.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace platform {
namespace qt {
const Form* activeForm();
} // namespace qt

namespace {

QString withLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// Centred once its size is final, which QMessageBox settles as it shows.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        qt::centreFrameOnFirstShow(this);
    }
};

} // namespace

namespace backend {

void showBox(const ShownBox& box)
{
    QWidget* owner = box.owner ? qt::widgetOf(*box.owner) : nullptr;
    CentredMessageBox shown(box.kind == BoxKind::Error ? QMessageBox::Critical
                                                       : QMessageBox::NoIcon,
                            qt::toQt(box.caption), withLineBreaks(qt::toQt(box.text)),
                            QMessageBox::Ok, owner);
    shown.setTextFormat(Qt::PlainText);
    shown.setDefaultButton(QMessageBox::Ok);
    shown.exec();
}

const Form* boxOwner()
{
    return qt::activeForm();
}

std::string programFileName()
{
    return qt::fromQt(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

} // namespace backend
} // namespace platform
