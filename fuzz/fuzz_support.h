// Shared pieces of the fuzz targets: prompts answered silently, a private work folder, and
// a model/results pair written from one input and opened through the document's loader.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "rules/open_model.h"
#include "view/view.h"
#include "view/view_host.h"

class silent_prompts : public prompt_service {
public:
    int message_box(const std::string&, unsigned) override { return IDOK; }
};

inline void install_silent_prompts() {
    static silent_prompts prompts;
    install_prompt_service(&prompts);
}

// A host without a window: no zoom or item lists, nothing to redraw.
class quiet_view_host : public view_host {
public:
    void invalidate() override {}
    void update_now() override {}
    void set_scroll_sizes(int, int) override {}
    void frame_key_down(unsigned, unsigned, unsigned) override {}
    combo_box* zoom_selector() override { return nullptr; }
    combo_box* display_item_selector() override { return nullptr; }
};

// True when the input itself holds "inf" or "nan" (any case): names taken from it may then
// show them on a sheet.
inline bool names_infinity(std::string_view input) {
    const std::string lower = to_lower_ascii(input);
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

// Draws every sheet of every kind with the given display items to a recording canvas. With
// check_texts, a drawn text showing "inf" or "nan" is a finding (a number that is not one).
inline void draw_every_sheet(CveskplotDoc& doc, std::initializer_list<int> items,
                             bool check_texts) {
    quiet_view_host host;
    CveskplotView view(&doc, &host);
    recording_canvas dc;
    const int counts[5] = {0, doc.m_xline.count(), doc.m_yline.count(), doc.m_floor.count(),
                           doc.m_member_sheet.count()};
    for (int kind = 1; kind <= 4; ++kind) {
        for (int index = 1; index <= counts[kind]; ++index) {
            for (int item : items) {
                view.m_sheet_kind = kind;
                view.m_sheet_index = index;
                view.m_item = item;
                view.OnInitialUpdate();
                view.OnDraw(dc);
                if (check_texts) {
                    for (const std::string& text : dc.texts())
                        if (names_infinity(text)) __builtin_trap();
                }
                dc.take_operations();
            }
        }
    }
}

// An empty folder of this process, emptied again on every call.
inline const std::filesystem::path& fresh_work_folder(const char* prefix) {
    static const std::filesystem::path folder = [prefix] {
        auto path = std::filesystem::temp_directory_path() /
                    (std::string(prefix) + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(path);
        return path;
    }();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove(entry.path());
    }
    return folder;
}

// The input is the model file, the marker, then the results file; both files get the same
// time so the loader's time check passes. The pair is opened through open_model and every
// sheet of a loaded model is drawn.
inline void load_fuzzed_pair(std::string_view input, std::string_view marker,
                             const char* model_name, const char* result_name) {
    install_silent_prompts();
    const std::size_t at = input.find(marker);
    const std::string_view model = input.substr(0, at);
    const std::string_view results =
        at == std::string_view::npos ? std::string_view() : input.substr(at + marker.size());

    const auto& folder = fresh_work_folder("vesk-fuzz-");
    const auto model_path = folder / model_name;
    const auto result_path = folder / result_name;
    write_file_bytes(model_path, model);
    write_file_bytes(result_path, results);
    const auto time = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(model_path, time);
    std::filesystem::last_write_time(result_path, time);

    CveskplotDoc doc;
    if (open_model(doc, model_path)) draw_every_sheet(doc, {0, 2, 4, 8}, !names_infinity(input));
}
