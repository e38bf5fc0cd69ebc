// Key state and clock for tests.
#include "support/test_services.h"

namespace {

// The keys set down for a test, over the service installed when the first was set.
class held_keys : public key_state_service {
public:
    bool down[2] = {false, false};
    key_state_service* under = nullptr;

    bool is_down(modifier_key key) override {
        return down[static_cast<int>(key)] || (under && under->is_down(key));
    }
};

class fixed_clock : public clock_service {
public:
    local_time time;
    local_time now() override { return time; }
};

held_keys test_keys;
fixed_clock test_clock;

}  // namespace

void set_key_down_for_tests(modifier_key key, bool down) {
    test_keys.down[static_cast<int>(key)] = down;
    const bool any = test_keys.down[0] || test_keys.down[1];
    const bool installed = installed_key_state() == &test_keys;
    if (any && !installed) {
        test_keys.under = installed_key_state();
        install_key_state(&test_keys);
    } else if (!any && installed) {
        install_key_state(test_keys.under);
    }
}

void set_clock_for_tests(std::optional<local_time> fixed) {
    if (fixed) test_clock.time = *fixed;
    install_clock(fixed ? &test_clock : nullptr);
}
