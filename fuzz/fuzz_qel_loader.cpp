// libFuzzer target: arbitrary .w5e/S.csv pairs through the document's loader (the qel road).
// The input is the model file, the text "#CSV#", then the results file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/document.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace {

class silent_prompts : public prompt_service {
public:
    int message_box(const std::string&, unsigned) override { return IDOK; }
};

const std::filesystem::path& work_folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("vesk-fuzz-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static silent_prompts prompts;
    install_prompt_service(&prompts);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = input.find("#CSV#");
    const std::string_view model = input.substr(0, marker);
    const std::string_view results =
        marker == std::string_view::npos ? std::string_view() : input.substr(marker + 5);

    const auto& folder = work_folder();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove(entry.path());
    }
    const auto model_path = folder / "fuzz.w5e";
    const auto result_path = folder / "fuzzS.csv";
    write_file_bytes(model_path, model);
    write_file_bytes(result_path, results);

    CveskplotDoc doc;
    doc.load_model(model_path);
    return 0;
}
