// Every input that once broke a content reader (fuzz/regressions/content/) is read again.
#include "fuzz/ContentReaders.h"

#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A reader may refuse an input in its own way, but no exception may leave the call, and any other
// fault would end the run.
TEST(ContentFuzzRegressions, EveryKeptInputIsRefusedOrReadWithoutAnyOtherFault) {
    const auto folder = std::filesystem::path(SPELLWAY_CONTENT_DIR).parent_path() / "fuzz" / "regressions" / "content";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ostringstream text;
        text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        EXPECT_NO_THROW(Fuzz::ReadAsEveryContentFile(text.str())) << entry.path();
        ++inputs;
    }
    // Without a lower bound, an emptied folder would pass with nothing read.
    EXPECT_GE(inputs, 2) << "the kept inputs are in " << folder;
}

} // namespace
