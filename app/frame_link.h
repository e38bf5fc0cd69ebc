// The document's way to the frame and the view: frame_services over the main window.
#pragma once

#include "model/frame_services.h"

class CMainFrame;

class frame_link : public frame_services {
public:
    explicit frame_link(CMainFrame& frame) : m_frame(frame) {}

    combo_box* selector_combo(int id) override;
    void show_output_times() override;
    // The framework's title: the document's title and the program's name.
    void set_window_title(const std::string& title) override;
    void refresh_view() override;
    void set_view_item(int item) override;
    void set_view_sheet(int sheet_kind, int sheet_index) override;
    void set_view_stress_state(int load_case) override;
    // Through the desktop services (the shell's "open" of the folder).
    void open_folder(const fs::path& folder) override;

private:
    CMainFrame& m_frame;
};
