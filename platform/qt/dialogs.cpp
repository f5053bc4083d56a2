// Message and error boxes on QMessageBox, owned by their form, centred on the screen.
#include "platform/qt/native.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace platform {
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

void showBox(const ShownBox& box, NativeForm* owner)
{
    CentredMessageBox shown(box.kind == BoxKind::Error ? QMessageBox::Critical
                                                       : QMessageBox::NoIcon,
                            qt::toQt(box.caption), withLineBreaks(qt::toQt(box.text)),
                            QMessageBox::Ok, owner ? qt::widgetOf(*owner) : nullptr);
    shown.setTextFormat(Qt::PlainText);
    shown.setDefaultButton(QMessageBox::Ok);
    shown.exec();
}

std::string programFileName()
{
    return qt::fromQt(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

} // namespace backend
} // namespace platform
