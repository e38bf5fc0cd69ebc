// Qt implementations of the prompt service (message boxes), the clipboard and the key state.
#pragma once

#include "platform/ui.h"

// Message boxes captioned "veskplot" with the buttons and icon of the box type (before the
// Qt application exists, the text goes to stderr and the box counts as closed).
class qt_prompt_service : public prompt_service {
public:
    int message_box(const std::string& text, unsigned type) override;
};

// The system clipboard as plain text.
class qt_clipboard : public clipboard_service {
public:
    bool set_text(const std::string& text) override;
    std::string text() override;
};

// The keyboard modifiers held down right now.
class qt_key_state : public key_state_service {
public:
    bool is_down(modifier_key key) override;
};
