// Key state, clock and file system for tests.
#include "support/test_services.h"

#include <utility>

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

// The file system's answers a test has set; every other answer declines.
class test_file_system : public file_system_service {
public:
    open_fault fault;
    sink_factory sinks;
    std::function<std::uint64_t()> random;

    bool refuses_open(const fs::path& path) override { return fault && fault(path); }
    std::optional<std::unique_ptr<byte_sink>> sink_for(const fs::path& temporary) override {
        if (!sinks) return std::nullopt;
        return sinks(temporary);
    }
    std::optional<std::uint64_t> random_bits() override {
        if (!random) return std::nullopt;
        return random();
    }
    // Installed while any answer is set.
    void reinstall() { install_file_system(fault || sinks || random ? this : nullptr); }
};

held_keys test_keys;
fixed_clock test_clock;
test_file_system test_files;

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

void set_open_fault_for_tests(open_fault fault) {
    test_files.fault = std::move(fault);
    test_files.reinstall();
}

void set_sink_factory_for_tests(sink_factory factory) {
    test_files.sinks = std::move(factory);
    test_files.reinstall();
}

void set_random_source_for_tests(std::function<std::uint64_t()> source) {
    test_files.random = std::move(source);
    test_files.reinstall();
}
