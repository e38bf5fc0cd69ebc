// The view's window: scroll bars over the sheet's size, painting through qt_canvas in the
// lometric mode, and the translation of Qt input into the framework's codes.
#include "platform/qt/view_host_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/virtual_keys.h"

unsigned virtual_key_of(int qt_key) {
    // the view also sees Shift and Control go down; it has no keys past F12
    if (qt_key == Qt::Key_Shift) return 0x10;
    if (qt_key == Qt::Key_Control) return 0x11;
    if (qt_key > Qt::Key_F12 && qt_key <= Qt::Key_F24) return 0;
    return virtual_key_of_qt_key(qt_key);
}

unsigned input_flags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    unsigned flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

view_host_widget::view_host_widget(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    update_scroll_ranges();
}

void view_host_widget::set_client(view_client* client) {
    m_client = client;
    update_scroll_sizes();
    invalidate();
}

double view_host_widget::dots_per_inch_x() const { return viewport()->logicalDpiX(); }
double view_host_widget::dots_per_inch_y() const { return viewport()->logicalDpiY(); }

void view_host_widget::update_scroll_sizes() {
    const text_size size = m_client ? m_client->scroll_size() : text_size{100, 100};
    m_size_pixels = QSize(static_cast<int>(std::lround(size.width * dots_per_inch_x() / 254.0)),
                          static_cast<int>(std::lround(size.height * dots_per_inch_y() / 254.0)));
    update_scroll_ranges();
}

void view_host_widget::update_scroll_ranges() {
    const QSize visible = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_size_pixels.width() - visible.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_size_pixels.height() - visible.height()));
    horizontalScrollBar()->setPageStep(std::max(1, visible.width()));
    verticalScrollBar()->setPageStep(std::max(1, visible.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, visible.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, visible.height() / 10));
}

void view_host_widget::invalidate() { viewport()->update(); }

void view_host_widget::update_now() { viewport()->repaint(); }

point view_host_widget::device_scroll_position() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

point view_host_widget::scroll_position() const {
    const point device = device_scroll_position();
    return {static_cast<int>(std::lround(device.x * 254.0 / dots_per_inch_x())),
            -static_cast<int>(std::lround(device.y * 254.0 / dots_per_inch_y()))};
}

void view_host_widget::scroll_to(point logical) {
    horizontalScrollBar()->setValue(
        static_cast<int>(std::lround(logical.x * dots_per_inch_x() / 254.0)));
    verticalScrollBar()->setValue(
        static_cast<int>(std::lround(-logical.y * dots_per_inch_y() / 254.0)));
}

void view_host_widget::hold_picture(bool hold) {
    if (hold) {
        m_held = viewport()->grab();
        return;
    }
    m_held = QPixmap();
    viewport()->update();
}

void view_host_widget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    if (!m_held.isNull()) {
        painter.drawPixmap(0, 0, m_held);
        return;
    }
    if (!m_client) return;
    qt_canvas dc(painter, m_fonts);
    dc.set_map_mode(map_mode::lometric);
    const point scroll = device_scroll_position();
    dc.set_viewport_origin({-scroll.x, -scroll.y});
    m_client->draw(dc);
}

void view_host_widget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    update_scroll_ranges();
}

void view_host_widget::keyPressEvent(QKeyEvent* event) {
    const unsigned key = virtual_key_of(event->key());
    if (!m_client || key == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    m_client->key_down(key, event->isAutoRepeat() ? 1 : 0, 0);
    event->accept();
}

void view_host_widget::mousePressEvent(QMouseEvent* event) {
    if (!m_client) return;
    const unsigned flags = input_flags(event->modifiers(), event->buttons());
    const point at{static_cast<int>(event->position().x()),
                   static_cast<int>(event->position().y())};
    if (event->button() == Qt::LeftButton) m_client->mouse(mouse_action::left_down, flags, at);
    if (event->button() == Qt::RightButton) m_client->mouse(mouse_action::right_down, flags, at);
}

void view_host_widget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_client || event->button() != Qt::LeftButton) return;
    const point at{static_cast<int>(event->position().x()),
                   static_cast<int>(event->position().y())};
    m_client->mouse(mouse_action::left_double_click,
                    input_flags(event->modifiers(), event->buttons()), at);
}

// Ctrl and Shift turns go to the client (the frame steps its lists); a plain turn scrolls.
void view_host_widget::wheelEvent(QWheelEvent* event) {
    const unsigned flags = input_flags(event->modifiers(), event->buttons());
    if (m_client && (flags & (MK_CONTROL | MK_SHIFT))) {
        const QPoint angle = event->angleDelta();
        // Some platforms report a Shift turn as a horizontal one.
        const int delta = angle.y() != 0 ? angle.y() : angle.x();
        m_client->wheel(flags, delta);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}
