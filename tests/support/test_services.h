// Services for tests: keys held down over whatever key-state service is installed, a fixed
// clock, and a file system whose opens, atomic writes and temporary names a test decides.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/files.h"
#include "platform/ui.h"

// A key set down counts as down whatever service is installed; once no key is set down,
// the service installed before is back.
void set_key_down_for_tests(modifier_key key, bool down);
// Fixes current_local_time; nullopt returns to the system's clock.
void set_clock_for_tests(std::optional<local_time> fixed);

// Opening fails for every path the predicate accepts, as for a file that exists but cannot
// be read (nullptr restores normal opening).
using open_fault = std::function<bool(const fs::path& path)>;
void set_open_fault_for_tests(open_fault fault);
// Every atomic_file created afterwards writes through the sink this factory returns
// (nullptr restores the real file sink).
using sink_factory = std::function<std::unique_ptr<byte_sink>(const fs::path& temporary)>;
void set_sink_factory_for_tests(sink_factory factory);
// The random part of temporary names comes from `source` (nullptr restores the system's).
void set_random_source_for_tests(std::function<std::uint64_t()> source);
