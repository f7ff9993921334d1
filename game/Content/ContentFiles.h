#pragma once
#include "engine/Json/Json.h"

#include <filesystem>
#include <string_view>

namespace Content {

// Where the game's data files are, and how one is read.
struct ContentFiles {
    // A file of the content folder, e.g. "ui/windows.json".
    static std::filesystem::path Path(std::string_view relative);
    // The whole file as JSON; throws Engine::JsonError when it cannot be opened or parsed.
    static Engine::Json ReadJson(const std::filesystem::path& file);
};

} // namespace Content
