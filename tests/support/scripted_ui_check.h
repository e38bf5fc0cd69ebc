// GoogleTest check of a scripted user: every unexpected prompt or dialog and every
// expectation left unmet becomes one test failure, reported at the caller's line.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/ui_script.h"

inline void expect_script_done(const scripted_ui& ui, const char* file = __builtin_FILE(),
                               int line = __builtin_LINE()) {
    for (const std::string& failure : ui.failures()) ADD_FAILURE_AT(file, line) << failure;
}
