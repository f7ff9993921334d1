#pragma once
// Where the tests keep the pictures they draw: `screenshots/` beside the game's binary, in the
// build folder, so that a person can look at them after a run.
#include "BuildPaths.h"
#include <filesystem>

namespace TestSupport {

inline std::filesystem::path ScreenshotFolder() {
    const std::filesystem::path folder = std::filesystem::path(SPELLWAY_BINARY).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace TestSupport
