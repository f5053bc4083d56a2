// Fonts on Qt: the family asked for, or an installed stand-in of like metrics.
#include "platform/qt/native.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <QStringList>

#include <map>

namespace platform::qt {
namespace {

// Debian's metric-compatible Tahoma, with Cyrillic; fontconfig does not know these files.
const char* const standInFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

// Tahoma's metrics keep every caption within the layout the forms were drawn for; the
// other Windows fonts of the forms have no stand-in of their own, and Tahoma is nearest.
const QStringList standInFamilies{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("Liberation Sans")};

// Looked up in the database's own list of families: QFontDatabase::hasFamily first has
// fontconfig substitute the name, which costs about a million instructions each time.
bool installed(const QStringList& families, const QString& family)
{
    return families.contains(family, Qt::CaseInsensitive);
}

// The family is chosen once per family asked: a font that names a missing family sends Qt
// on a costly search for a stand-in each time the font is first used. The list is read once
// the stand-ins are loaded.
QString installedFamily(const std::string& asked)
{
    static const QStringList families = QFontDatabase::families();
    static std::map<std::string, QString> chosen;
    if (const auto found = chosen.find(asked); found != chosen.end())
        return found->second;
    QString family;
    for (const QString& candidate : QStringList{toQt(asked)} + standInFamilies) {
        if (installed(families, candidate)) {
            family = candidate;
            break;
        }
    }
    return chosen[asked] = family;
}

} // namespace

void loadStandInFonts()
{
    if (installed(QFontDatabase::families(), QStringLiteral("Tahoma")))
        return;
    for (const char* file : standInFontFiles)
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

QFont makeFont(const Font& font)
{
    QFont made(installedFamily(font.family));
    made.setPixelSize(font.pixelHeight);
    made.setBold(font.bold);
    return made;
}

int textHeight(const QFont& font)
{
    // Windows gives a line the font's own Windows ascent and descent (its OS/2 table), each
    // rounded to whole pixels; Qt takes other metrics, a few pixels shorter for Tahoma.
    static std::map<QString, int> measured;
    if (const auto found = measured.find(font.key()); found != measured.end())
        return found->second;
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    int height = QFontMetrics(font).height();
    if (os2.size() >= 78 && head.size() >= 20) {
        const auto word = [](const QByteArray& table, int at) {
            return double((std::uint8_t(table[at]) << 8) | std::uint8_t(table[at + 1]));
        };
        const double scale = font.pixelSize() / word(head, 18);
        height = qRound(word(os2, 74) * scale) + qRound(word(os2, 76) * scale);
    }
    return measured[font.key()] = height;
}

} // namespace platform::qt
