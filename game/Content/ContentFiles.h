#pragma once
#include "engine/Json/Json.h"

#include <filesystem>
#include <string_view>

namespace Content {

// Where the game's data files are, and how one is read.
struct ContentFiles {
    // The content folder: the build's own unless another was set.
    static const std::filesystem::path& Folder();
    // Reads the content from `folder` from now on (a damaged copy, in a test). Set before
    // anything is read: catalogues read on first use keep what they read.
    static void SetFolder(std::filesystem::path folder);
    // A file of the content folder, e.g. "ui/windows.json".
    static std::filesystem::path Path(std::string_view relative);
    // The whole file as JSON; throws Engine::JsonError when it cannot be opened, is empty or is
    // not JSON.
    static Engine::Json ReadJson(const std::filesystem::path& file);
};

} // namespace Content
