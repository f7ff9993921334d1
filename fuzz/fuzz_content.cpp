// The content readers under libFuzzer: every input is read as every content file. Run briefly by
// ./test, longer by hand with scripts/fuzz.sh; a crash it finds goes to fuzz/regressions/content/.
#include "ContentReaders.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::ReadAsEveryContentFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
