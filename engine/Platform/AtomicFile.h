#pragma once
#include <filesystem>
#include <string_view>

namespace Engine {

// Replaces a file's whole content so that a crash or a full disk never leaves it half written:
// the text goes to a temporary file beside it (".<name>.tmp"), is flushed to the disk, and
// then takes the old file's place in one rename.
class AtomicFile {
public:
    // Throws std::system_error when any step fails; the old file is then left as it was and the
    // temporary file is removed. The new file is readable by the user only.
    static void Write(const std::filesystem::path& target, std::string_view content);

    // Where Write puts the text before the rename.
    static std::filesystem::path TempPathFor(const std::filesystem::path& target);
    // Whether a file name is one of Write's temporary names.
    static bool IsTempName(std::string_view fileName);

    static constexpr std::string_view TEMP_PREFIX = ".";
    static constexpr std::string_view TEMP_SUFFIX = ".tmp";
};

} // namespace Engine
