// Key state and clock for tests: keys held down over whatever key-state service is
// installed, and a fixed clock.
#pragma once

#include <optional>

#include "platform/ui.h"

// A key set down counts as down whatever service is installed; once no key is set down,
// the service installed before is back.
void set_key_down_for_tests(modifier_key key, bool down);
// Fixes current_local_time; nullopt returns to the system's clock.
void set_clock_for_tests(std::optional<local_time> fixed);
