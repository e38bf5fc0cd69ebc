// frame_services over the main window and its view.
#include "app/frame_link.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "app/main_frame.h"

combo_box* frame_link::selector_combo(int id) { return m_frame.selector_combo(id); }

void frame_link::show_output_times() { m_frame.show_output_times(); }

void frame_link::set_window_title(const std::string& title) {
    m_frame.setWindowTitle(title.empty()
                               ? QStringLiteral("veskplot")
                               : QString::fromStdString(title) + QStringLiteral(" - veskplot"));
}

void frame_link::refresh_view() { m_frame.refresh_view(); }

void frame_link::set_view_item(int item) {
    if (frame_view* view = m_frame.active_view()) view->set_item(item);
}

void frame_link::set_view_sheet(int sheet_kind, int sheet_index) {
    if (frame_view* view = m_frame.active_view()) view->set_sheet(sheet_kind, sheet_index);
}

void frame_link::set_view_stress_state(int load_case) {
    if (frame_view* view = m_frame.active_view()) view->set_stress_state(load_case);
}

// A relative folder (a model named relative to the working folder) is made absolute first.
void frame_link::open_folder(const fs::path& folder) {
    const QDir dir(QString::fromStdString(path_to_utf8(folder)));
    QDesktopServices::openUrl(QUrl::fromLocalFile(dir.absolutePath()));
}
