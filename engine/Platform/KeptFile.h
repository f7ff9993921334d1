#pragma once
#include <filesystem>
#include <string_view>

namespace Engine {

// Moves a file that cannot be used out of the way without losing it: it is renamed, whole and
// untouched, to a free name beside it ("<name>.unreadable-<UTC time>", with "-2", "-3", ... when
// that is taken), so that a fresh file can take its place and the old one can still be looked at
// or recovered by hand.
//
//     auto kept = KeptFile::KeepAside(folder / "Currencies");  // folder / "Currencies.unreadable-20261227T163300Z"
class KeptFile {
public:
    /// Renames `file` to a free kept name in the same folder and returns the new path. Never
    /// replaces an existing file. The time in the name comes from `Clock::Current()`.
    /// @warning Throws std::system_error when the file cannot be moved (it is then left as it was).
    static std::filesystem::path KeepAside(const std::filesystem::path& file);

    /// Like KeepAside, but the file stays where it is too: the kept name is a second name for
    /// the same bytes (a copy where the file system has no hard links), so that the file can
    /// then be replaced whole, and a failure to replace it still leaves it in place.
    /// @warning Throws std::system_error when no kept name can be made.
    static std::filesystem::path KeepCopy(const std::filesystem::path& file);

    /// Whether a file name is one that KeepAside or KeepCopy gives.
    static bool IsKeptName(std::string_view fileName);

    /// What comes between the original name and the time in a kept name.
    static constexpr std::string_view KEPT_MARKER = ".unreadable-";
    /// How many numbered names KeepAside and KeepCopy try within one second before giving up.
    static constexpr int MAX_ATTEMPTS = 1000;
};

} // namespace Engine
