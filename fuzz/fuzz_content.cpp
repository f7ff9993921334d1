// The content readers under libFuzzer: every input is read as every content file. Run briefly by
// ./test, longer by hand with scripts/fuzz.sh; an input that breaks a reader is written to the
// build folder, and kept in fuzz/content/regressions/ with its fix.
#include "ContentReaders.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::ReadAsEveryContentFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
