// The sheet view inside the main window: the view object, its Qt window, and the calls that
// pass between them and the frame (the view's host, the frame's view, the window's client).
#pragma once

#include <QString>

#include <memory>

#include "app/main_frame.h"
#include "platform/qt/view_host_widget.h"
#include "view/view.h"

class view_binding : public frame_view, public view_client, public view_host {
public:
    // Creates the view of the document and its window as the frame's central widget.
    view_binding(CveskplotDoc& document, CMainFrame& frame);
    ~view_binding() override;

    CveskplotView& view() { return m_view; }
    view_host_widget* window() const { return m_window; }

    // frame_view
    void set_sheet(int sheet_kind, int sheet_index) override;
    void set_item(int item) override;
    void set_stress_state(int load_case) override;
    void refresh() override;
    bool command(int id) override;
    int item() const override { return m_view.m_item; }
    void drop_display_list() override;

    // view_client
    void draw(canvas& dc) override;
    text_size scroll_size() const override;
    void key_down(unsigned key, unsigned repeat, unsigned flags) override;
    void mouse(mouse_action action, unsigned flags, point client) override;
    void wheel(unsigned flags, int delta) override;

    // view_host
    void invalidate() override;
    void update_now() override;
    void set_scroll_sizes(int width, int height) override;
    void frame_key_down(unsigned key, unsigned repeat, unsigned flags) override;
    combo_box* zoom_selector() override;
    combo_box* display_item_selector() override;
    void print_command() override;
    void set_status_text(const std::string& text) override;
    point scroll_position() const override;
    void scroll_to(point logical) override;

private:
    QString default_pdf_name() const;
    CMainFrame& m_frame;
    CveskplotView m_view;
    view_host_widget* m_window;  // owned by the frame
};
