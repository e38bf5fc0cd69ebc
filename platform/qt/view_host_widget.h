// The window of the sheet view: a scrolling area in 0.1 mm units that paints through a
// QPainter canvas and hands key, mouse and wheel input to the view it hosts.
#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>

#include "platform/canvas.h"
#include "platform/command_ids.h"
#include "platform/qt/qt_canvas.h"

// Virtual-key code of a Qt key (0 when it has none).
unsigned virtual_key_of(int qt_key);

enum class mouse_action { left_down, right_down, left_double_click };

// What the host widget shows and tells: the view behind it.
class view_client {
public:
    virtual ~view_client() = default;
    // Draws the view on a canvas in the lometric mode, origins set for the scroll position.
    virtual void draw(canvas& dc) = 0;
    // Size of the scrolling area in 0.1 mm (already zoomed).
    virtual text_size scroll_size() const = 0;
    virtual void key_down(unsigned key, unsigned repeat, unsigned flags) = 0;
    // `client` is the point in device pixels of the window, scroll position not added.
    virtual void mouse(mouse_action action, unsigned flags, point client) = 0;
    // A wheel turn with Ctrl or Shift held (the window does not scroll then).
    virtual void wheel(unsigned flags, int delta) = 0;
};

class view_host_widget : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit view_host_widget(QWidget* parent = nullptr);

    void set_client(view_client* client);
    // Re-reads the scroll size from the client.
    void update_scroll_sizes();
    // The whole client area is to be redrawn (erased first).
    void invalidate();
    // Repaints what is invalid now, before returning.
    void update_now();
    // While held, the window shows the picture it had when the hold began instead of asking
    // the client (which long work may be changing); letting go draws the client again.
    void hold_picture(bool hold);

    // Scroll position in 0.1 mm, y up (0 or negative), as the lometric mode counts it.
    point scroll_position() const;
    void scroll_to(point logical);
    // Scroll position in device pixels.
    point device_scroll_position() const;

    // Device pixels per inch of the window.
    double dots_per_inch_x() const;
    double dots_per_inch_y() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void update_scroll_ranges();

    view_client* m_client = nullptr;
    QSize m_size_pixels;
    qt_font_table m_fonts;  // kept over the paints
    QPixmap m_held;         // the picture shown while held
};

// Key and button flags of a Qt input event.
unsigned input_flags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
