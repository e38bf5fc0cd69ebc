// A prompt service that records every message box instead of asking and answers IDOK.
// Installs itself; the destructor puts the previous service back.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

class recording_prompts : public prompt_service {
public:
    recording_prompts() : previous_(installed_prompt_service()) { install_prompt_service(this); }
    ~recording_prompts() override { install_prompt_service(previous_); }
    recording_prompts(const recording_prompts&) = delete;
    recording_prompts& operator=(const recording_prompts&) = delete;

    int message_box(const std::string& text, unsigned) override {
        texts.push_back(text);
        return IDOK;
    }
    // The texts in order, each followed by `separator`.
    std::string all(const std::string& separator = "\n") const {
        std::string joined;
        for (const auto& text : texts) joined += text + separator;
        return joined;
    }
    std::vector<std::string> texts;

private:
    prompt_service* previous_;
};
