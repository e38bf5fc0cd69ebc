// libFuzzer target: arbitrary .w5e/S.csv pairs through the document's loader (the qel road).
// The input is the model file, the text "#CSV#", then the results file.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    load_fuzzed_pair({reinterpret_cast<const char*>(data), size}, "#CSV#", "fuzz.w5e", "fuzzS.csv");
    return 0;
}
