// Dialog sizes that fit their captions.
#include "dialogs/dialog_units.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

int caption_width(const QWidget& window) {
    // The font the platform names for title bars (the application's when it names none),
    // in bold, as window managers draw captions.
    QFont title = QApplication::font("QMdiSubWindowTitleBar");
    title.setBold(true);
    const int text = QFontMetrics(title).horizontalAdvance(window.windowTitle());
    // The icon, three buttons and the margins each take about a title bar's height.
    const int bar = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight),
                             QFontMetrics(title).height() + 8);
    return text + 5 * bar;
}

void fit_caption(QWidget& window) {
    const int needed = caption_width(window);
    if (window.minimumWidth() == window.maximumWidth()) {
        if (window.width() < needed) window.setFixedWidth(needed);
    } else {
        window.setMinimumWidth(std::max(window.minimumWidth(), needed));
    }
}

void set_dialog_size(QWidget& dialog, const dialog_units& units, int width, int height) {
    dialog.setFixedSize(units.x(width), units.y(height));
    fit_caption(dialog);
}
