// The scripted user of the tests: answers prompts and dialogs in the expected order and
// keeps a list of everything that did not go as scripted.
#include "support/ui_script.h"

#include <utility>

namespace {

// What an unexpected box gets: the answer of a dismissed box, so the code under test stops.
int dismissal_answer(unsigned type) {
    // Icon and default-button flags are masked off, so a yes/no box with a warning icon still gets
    // IDNO.
    const unsigned buttons = type & MB_BUTTON_MASK;
    switch (buttons) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
    }
}

}  // namespace

// The installed services are saved before this object replaces them, so nested scripted users must
// be destroyed in reverse order.
scripted_ui::scripted_ui()
    : previous_prompt_(installed_prompt_service()), previous_driver_(installed_modal_driver()) {
    install_prompt_service(this);
    install_modal_driver(this);
}

scripted_ui::~scripted_ui() {
    install_prompt_service(previous_prompt_);
    install_modal_driver(previous_driver_);
}

scripted_ui& scripted_ui::expect_prompt(std::string text, int answer) {
    steps_.push_back({false, std::move(text), answer, nullptr});
    return *this;
}

// Prompts and dialogs share one queue, so their relative order is checked too. The IDOK stored
// here is not read: run_modal uses the callback, or IDOK if that is empty.
scripted_ui& scripted_ui::expect_dialog(std::string name,
                                        std::function<int(modal_dialog&)> answer) {
    steps_.push_back({true, std::move(name), IDOK, std::move(answer)});
    return *this;
}

// Allowances are never used up and never reported as unmet, unlike steps.
scripted_ui& scripted_ui::allow_dialog(std::string name, std::function<int(modal_dialog&)> answer) {
    allowed_.push_back({std::move(name), std::move(answer)});
    return *this;
}

int scripted_ui::message_box(const std::string& text, unsigned type) {
    prompts_.push_back(text);
    // Only the front step can match, and its text must be identical; the box type is not compared.
    if (!steps_.empty() && !steps_.front().is_dialog && steps_.front().text == text) {
        const int answer = steps_.front().answer;
        steps_.pop_front();
        return answer;
    }
    std::string failure = "unexpected prompt: \"" + text + "\"";
    if (!steps_.empty())
        failure += std::string(" (expected ") + (steps_.front().is_dialog ? "dialog" : "prompt") +
                   " \"" + steps_.front().text + "\")";
    // The front step stays queued, so one wrong prompt can yield two failures: this one and the
    // unmet step.
    failures_.push_back(failure);
    return dismissal_answer(type);
}

int scripted_ui::run_modal(modal_dialog& dialog) {
    const std::string name(dialog.dialog_name());
    if (!steps_.empty() && steps_.front().is_dialog && steps_.front().text == name) {
        // The callback is taken out and its step popped before it runs, so prompts it raises meet
        // the next step.
        const auto answer = std::move(steps_.front().dialog_answer);
        steps_.pop_front();
        return answer ? answer(dialog) : IDOK;
    }
    // Reached only when the front step does not match, so an expected dialog takes precedence over
    // an allowance of the same name.
    for (const allowance& allowed : allowed_) {
        if (allowed.name == name) return allowed.answer ? allowed.answer(dialog) : IDOK;
    }
    std::string failure = "unexpected dialog: \"" + name + "\"";
    if (!steps_.empty())
        failure += std::string(" (expected ") + (steps_.front().is_dialog ? "dialog" : "prompt") +
                   " \"" + steps_.front().text + "\")";
    failures_.push_back(failure);
    return IDCANCEL;
}

std::vector<std::string> scripted_ui::failures() const {
    // Works on a copy, so repeated calls do not duplicate the unmet steps.
    std::vector<std::string> result = failures_;
    for (const step& missing : steps_) {
        result.push_back(std::string(missing.is_dialog ? "expected dialog not run: \""
                                                       : "expected prompt not shown: \"") +
                         missing.text + "\"");
    }
    return result;
}
