// What the sheet view needs of the window that hosts it: redraws, scroll sizes, the
// frame's key handling and the selector bar's zoom and display-item lists. The Qt host
// widget implements it; tests use a fake.
#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/ui.h"

class view_host {
public:
    virtual ~view_host() = default;
    // The whole client area is to be redrawn, erased first.
    virtual void invalidate() = 0;
    // Repaints what is invalid before returning, so drawn positions are current.
    virtual void update_now() = 0;
    // Size of the scrolling area in 0.1 mm (already multiplied by the zoom).
    virtual void set_scroll_sizes(int width, int height) = 0;
    // CMainFrame::OnKeyDown of the main window, called first by the view's key handler.
    virtual void frame_key_down(unsigned key, unsigned repeat, unsigned flags) = 0;
    // The selector bar's 拡大率 list (1020) and 表示項目 list (1009); nullptr when absent.
    virtual combo_box* zoom_selector() = 0;
    virtual combo_box* display_item_selector() = 0;

    // printing and tools (the defaults do nothing, for hosts without them)
    // The framework's print command: the print dialog, then CveskplotView::print_through on
    // a session over the chosen printer.
    virtual void print_command() {}
    // Pane 0 of the main frame's status bar.
    virtual void set_status_text(const std::string& /*text*/) {}
    // Scroll position in 0.1 mm, y up (0 or negative), and scrolling there.
    virtual point scroll_position() const { return {}; }
    virtual void scroll_to(point /*logical*/) {}
};
