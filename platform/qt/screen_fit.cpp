// Window sizes and places cut to the available area of the screen, so that no window opens
// with its status bar or buttons off a small screen.
#include "platform/qt/screen_fit.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

QMargins frame_of(const QWidget& window) {
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

// What the window system adds around the client area: known once the platform window
// exists (and, with some window managers, only once it is shown).
QMargins frame_around(QWidget& window) {
    (void)window.winId();
    const QMargins frame = frame_of(window);
    if (frame.isNull() && window.parentWidget()) return frame_of(*window.parentWidget()->window());
    return frame;
}

QSize size_of(const QMargins& frame) {
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

}  // namespace

void resize_within_screen(QWidget& window, QSize wanted) {
    const QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QSize room = screen->availableGeometry().size() - size_of(frame_around(window));
        wanted = wanted.boundedTo(room);
    }
    window.resize(wanted);
}

void place_within_screen(QWidget& window, QRect wanted, const QScreen& screen) {
    const QMargins frame = frame_around(window);
    const QRect area = screen.availableGeometry();
    QRect outer = wanted.marginsAdded(frame);
    outer.setSize(outer.size().boundedTo(area.size()));
    outer.moveLeft(std::clamp(outer.left(), area.left(), area.right() + 1 - outer.width()));
    outer.moveTop(std::clamp(outer.top(), area.top(), area.bottom() + 1 - outer.height()));
    window.setGeometry(outer.marginsRemoved(frame));
}
