// Font-face mapping of the drawings onto installed fonts.
#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <map>
#include <mutex>

namespace {

QString mapped_family(const std::string& face) {
    if (face == "ＭＳ Ｐゴシック") return QStringLiteral("IPAPGothic");
    if (face == "ＭＳ ゴシック") return QStringLiteral("IPAGothic");
    if (face == "ＭＳ 明朝") return QStringLiteral("IPAMincho");
    return QString::fromStdString(face);
}

QString japanese_family() {
    const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
    return families.isEmpty() ? QString() : families.front();
}

// The installed family of a face; empty for Qt's default font.
QString resolve_family(const std::string& face) {
    const QString wanted = mapped_family(face);
    if (QFontDatabase::hasFamily(wanted)) return wanted;
    return japanese_family();
}

}  // namespace

// The font database is asked once per face: its look-ups go through fontconfig and cost far
// more than a drawing can spend.
QFont qt_font_for_face(const std::string& face) {
    static std::mutex guard;
    static std::map<std::string, QString> families;
    QString family;
    {
        const std::lock_guard<std::mutex> lock(guard);
        auto found = families.find(face);
        if (found == families.end()) found = families.emplace(face, resolve_family(face)).first;
        family = found->second;
    }
    return family.isEmpty() ? QFont() : QFont(family);
}
