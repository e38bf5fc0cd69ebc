// A scripted user for tests: answers message boxes and modal dialogs in the order a test
// expects them, and records every prompt that was not expected.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

class scripted_ui : public prompt_service, public modal_driver {
public:
    // Installs itself as prompt service and modal driver; the destructor restores the previous
    // ones.
    scripted_ui();
    ~scripted_ui() override;
    scripted_ui(const scripted_ui&) = delete;
    scripted_ui& operator=(const scripted_ui&) = delete;

    // The next message box must show exactly `text`; it is answered with `answer`.
    scripted_ui& expect_prompt(std::string text, int answer = IDOK);
    // The next modal dialog must be `name`; `answer` may fill it and returns its end code.
    scripted_ui& expect_dialog(std::string name, std::function<int(modal_dialog&)> answer);
    // Dialogs of this name are answered IDOK (or by `answer`) whenever they come, unscripted.
    scripted_ui& allow_dialog(std::string name, std::function<int(modal_dialog&)> answer = nullptr);

    int message_box(const std::string& text, unsigned type) override;
    int run_modal(modal_dialog& dialog) override;

    // Every message-box text shown, in order.
    const std::vector<std::string>& prompts() const { return prompts_; }
    // Unexpected prompts or dialogs, and expectations not yet met.
    std::vector<std::string> failures() const;

private:
    struct step {
        bool is_dialog = false;
        std::string text;  // prompt text or dialog name
        int answer = IDOK;
        std::function<int(modal_dialog&)> dialog_answer;
    };
    struct allowance {
        std::string name;
        std::function<int(modal_dialog&)> answer;
    };
    std::deque<step> steps_;
    std::vector<allowance> allowed_;
    std::vector<std::string> prompts_;
    std::vector<std::string> failures_;
    prompt_service* previous_prompt_ = nullptr;
    modal_driver* previous_driver_ = nullptr;
};
