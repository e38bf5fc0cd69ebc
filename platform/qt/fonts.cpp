// Font-face mapping of the drawings onto installed fonts.
#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>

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

}  // namespace

QFont qt_font_for_face(const std::string& face) {
    const QString wanted = mapped_family(face);
    if (QFontDatabase::hasFamily(wanted)) return QFont(wanted);
    const QString fallback = japanese_family();
    return fallback.isEmpty() ? QFont() : QFont(fallback);
}
