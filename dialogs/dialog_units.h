// The dialogs' font, and sizes given in dialog units of a dialog's font turned into pixels.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include "platform/qt/fonts.h"

// The font of the dialogs and the selector bar: ＭＳ Ｐゴシック at `points`.
inline QFont dialog_font(int points = 9) {
    QFont font = qt_font_for_face("ＭＳ Ｐゴシック");
    font.setPointSize(points);
    return font;
}

class QWidget;

// The width a window needs for its whole caption in the title bar.
int caption_width(const QWidget& window);
// Widens a window to caption_width (a fixed width stays fixed, at the new width).
void fit_caption(QWidget& window);

struct dialog_units {
    explicit dialog_units(const QFont& font) {
        const QFontMetrics metrics(font);
        const QString alphabet =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        base_x = std::max(1, (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2);
        base_y = std::max(1, metrics.height());
    }
    int x(int units) const { return (units * base_x + 2) / 4; }
    int y(int units) const { return (units * base_y + 4) / 8; }
    QRect rect(int left, int top, int width, int height) const {
        return QRect(x(left), y(top), x(width), y(height));
    }
    int base_x = 6;
    int base_y = 13;
};

// Fixes a dialog's size, given in dialog units, widened where its caption needs it
// (fit_caption): the caption is set before.
void set_dialog_size(QWidget& dialog, const dialog_units& units, int width, int height);
