// What the document needs of the main frame and the view: the selector bar's combo
// boxes, the output-time display, the window title, the view's refresh and the view's
// display state, and the desktop's file manager. The application implements it over Qt;
// tests use a fake.
#pragma once

#include <string>

#include "platform/command_ids.h"
#include "platform/files.h"
#include "platform/ui.h"

class frame_services {
public:
    virtual ~frame_services() = default;
    // The selector bar's combo box with that identifier; nullptr when there is none.
    virtual combo_box* selector_combo(int id) = 0;
    // CMainFrame::show_output_times: shows the document's m_file_time entries.
    virtual void show_output_times() = 0;
    // The main window's title text.
    virtual void set_window_title(const std::string& title) = 0;
    // The view's OnInitialUpdate, then the whole client area invalidated and updated at once.
    virtual void refresh_view() = 0;
    // CveskplotView::m_item, the display item the view draws.
    virtual void set_view_item(int item) = 0;
    // CveskplotView::m_sheet_kind and m_sheet_index.
    virtual void set_view_sheet(int sheet_kind, int sheet_index) = 0;
    // CveskplotView::m_stress_state, the load case the view draws.
    virtual void set_view_stress_state(int load_case) = 0;
    // Opens a folder in the desktop's file manager; the outcome is not reported.
    virtual void open_folder(const fs::path& folder) = 0;
};
