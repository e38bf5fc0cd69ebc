// libFuzzer target: arbitrary .dat/.plt pairs through the document's loader. The input is
// the model file, the text "#PLT#", then the results file.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    load_fuzzed_pair({reinterpret_cast<const char*>(data), size}, "#PLT#", "fuzz.dat", "fuzz.plt");
    return 0;
}
