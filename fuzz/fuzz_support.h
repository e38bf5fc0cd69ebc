// Shared pieces of the fuzz targets: prompts answered silently, a private work folder, and
// a model/results pair written from one input and opened through the document's loader.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "model/document.h"
#include "platform/files.h"
#include "platform/ui.h"

class silent_prompts : public prompt_service {
public:
    int message_box(const std::string&, unsigned) override { return IDOK; }
};

inline void install_silent_prompts() {
    static silent_prompts prompts;
    install_prompt_service(&prompts);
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
// time so the loader's time check passes. The pair is opened through load_model.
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
    doc.load_model(model_path);
}
