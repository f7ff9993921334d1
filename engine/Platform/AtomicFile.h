#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Replaces a file's whole content so that a crash or a full disk never leaves it half written:
// the text goes to a temporary file of its own beside it (".<name>.<unique>.tmp", created
// exclusively, so two writers never share one), is flushed to the disk, and then takes the old
// file's place in one rename.
class AtomicFile {
public:
    /// Writes `content` as the whole of `target`. Throws std::system_error when any step fails
    /// (std::runtime_error when the system gives no random bytes for the name); the old file is
    /// then left as it was and the temporary file is removed. The new file is readable by the
    /// user only.
    /// @warning Touches the disk and waits for it (a flush of the file and of its folder): never
    /// once a frame. Two writers of one target never corrupt each other, but the last rename wins:
    /// callers that must not lose a change need their own exclusion (the data folder's lock).
    static void Write(const std::filesystem::path& target, std::string_view content);

    /// The temporary name Write uses for `target` with the given unique part.
    static std::filesystem::path TempPathFor(const std::filesystem::path& target, std::string_view unique);
    /// Whether a file name is one of Write's temporary names (also the older ".<name>.tmp").
    static bool IsTempName(std::string_view fileName);

    /// Tests fix the unique part of the temporary names, to put something in Write's way.
    /// @warning Process-wide until ResetTempNames (ScopedPlatformSandbox resets it).
    static void FixTempNames(std::string unique);
    /// Back to random unique parts.
    static void ResetTempNames();

    /// What a temporary name starts with: hidden, so that it is never taken for a save file.
    static constexpr std::string_view TEMP_PREFIX = ".";
    /// What a temporary name ends with.
    static constexpr std::string_view TEMP_SUFFIX = ".tmp";
    /// Names tried before a write gives up on finding a free one.
    static constexpr int CREATE_ATTEMPTS = 8;
};

} // namespace Engine
