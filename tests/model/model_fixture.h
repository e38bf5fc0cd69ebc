// Shared pieces of the model tests: a fake frame, and vesk file pairs written into a
// temporary folder with their modification times set explicitly (git keeps no times).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "support/recording_prompts.h"
#include "support/temp_folder.h"

// Records what the document asks of the frame and the view.
class fake_frame : public frame_services {
public:
    memory_combo_box combos[5];  // 1000, 1002, 1004, 1011, 1010
    std::string title;
    int output_time_calls = 0;
    int refresh_calls = 0;
    int view_item = -1;
    std::vector<fs::path> opened_folders;

    combo_box* selector_combo(int id) override {
        switch (id) {
        case selector_xline: return &combos[0];
        case selector_yline: return &combos[1];
        case selector_floor: return &combos[2];
        case selector_member_file: return &combos[3];
        case selector_stress_state: return &combos[4];
        default: return nullptr;
        }
    }
    void show_output_times() override { ++output_time_calls; }
    void set_window_title(const std::string& text) override { title = text; }
    void refresh_view() override { ++refresh_calls; }
    void set_view_item(int item) override { view_item = item; }
    void set_view_sheet(int, int) override {}
    void set_view_stress_state(int) override {}
    void open_folder(const fs::path& folder) override { opened_folders.push_back(folder); }
};

inline std::filesystem::path fixture_path(const std::string& name) {
    return std::filesystem::path(VESK_SOURCE_DIR) / "tests" / "fixtures" / "vesk" / name;
}

// A fixture file as UTF-8 text with LF line ends.
inline std::string fixture_text(const std::string& name) {
    const auto bytes = read_file_bytes(fixture_path(name));
    return replace_all(cp932_to_utf8(bytes.value_or("")), "\r\n", "\n");
}

// A minute boundary an hour ago, so that offsets in seconds stay within known minutes.
inline std::chrono::system_clock::time_point minute_base() {
    using namespace std::chrono;
    return floor<minutes>(system_clock::now()) - hours(1);
}

inline void set_file_time(const std::filesystem::path& path,
                          std::chrono::system_clock::time_point time) {
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(time));
}

// Writes a .dat/.plt pair (UTF-8 text, stored as CP932) into a folder: the model at
// base + model_seconds, the results at base + result_seconds.
struct vesk_pair {
    std::filesystem::path model;
    std::filesystem::path results;
};

inline vesk_pair write_vesk_pair(const std::filesystem::path& folder, const std::string& stem,
                                 const std::string& dat, const std::string& plt,
                                 int model_seconds = 10, int result_seconds = 20) {
    vesk_pair pair{folder / (stem + ".dat"), folder / (stem + ".plt")};
    write_file_bytes(pair.model, utf8_to_cp932(dat));
    write_file_bytes(pair.results, utf8_to_cp932(plt));
    const auto base = minute_base();
    set_file_time(pair.model, base + std::chrono::seconds(model_seconds));
    set_file_time(pair.results, base + std::chrono::seconds(result_seconds));
    return pair;
}

// Random bytes, the same for the same seed.
inline std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Replaces the first occurrence of `from` by `to`.
inline std::string replace_first(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

