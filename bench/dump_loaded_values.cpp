// Loads a model and prints everything the load leaves: the message boxes in order (the
// load's warnings among them), every loaded number as %a and every text, the formula
// texts, and the files of the model's folder afterwards. Two builds or two thread counts
// load alike when their outputs are the same byte for byte. Run it on a copy of a model's
// folder: the load writes missing side files beside the model.
//   dump_loaded_values model.dat|model.w5e [threads]   (threads 0 or none: all the machine's)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/tasks.h"
#include "platform/ui.h"
#include "rules/open_model.h"
#include "support/loaded_values.h"

namespace {

class recording_prompts : public prompt_service {
public:
    std::vector<std::string> texts;
    int message_box(const std::string& text, unsigned type) override {
        texts.push_back(std::to_string(type) + " " + text);
        return IDOK;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dump_loaded_values model.dat|model.w5e\n");
        return 2;
    }
    const fs::path model = argv[1];
    if (argc > 2) set_worker_count(std::atoi(argv[2]));
    recording_prompts prompts;
    install_prompt_service(&prompts);
    CveskplotDoc doc;
    const bool loaded = open_model(doc, model);
    std::string text = std::string("load ") + (loaded ? "true" : "false") + "\n";
    for (const std::string& message : prompts.texts) text += "message " + message + "\n";
    text += dump_loaded_values(doc);
    text += dump_folder_files(model.parent_path());
    std::fwrite(text.data(), 1, text.size(), stdout);
    return loaded ? 0 : 1;
}
