#pragma once
#include "engine/Platform/KeptFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace PlatformTestFiles {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The files of `folder` that a reader set aside as unreadable or mended, in the folder's order.
inline std::vector<std::filesystem::path> KeptFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (Engine::KeptFile::IsKeptName(entry.path().filename().string())) kept.push_back(entry.path());
    }
    return kept;
}

} // namespace PlatformTestFiles
