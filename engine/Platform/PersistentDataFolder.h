#pragma once
#include <filesystem>

namespace Engine {

// The folder where the application keeps its files from run to run: $XDG_DATA_HOME/<id>, or
// ~/.local/share/<id>, where <id> is the id the application installed (UserFolders). Resolved
// once, on first use, to an absolute path with any links on the way resolved, so every later use
// (saves, deleting them) means the same folder.
class PersistentDataFolder {
public:
    /// The folder; finding it creates nothing.
    /// @warning The first call throws std::logic_error when no application id is installed
    /// (UserFolders::InstallApplicationId) and no path was set.
    static const std::filesystem::path& Path();
    /// Creates the folder when it is missing; returns Path().
    /// @warning Touches the disk; throws std::filesystem::filesystem_error when the folder cannot
    /// be made, and whatever Path() throws.
    static const std::filesystem::path& Create();

    /// Tests point the application at a temporary folder (resolved the same way).
    static void SetPath(const std::filesystem::path& folder);
    /// Back to the user's folder, resolved again on next use.
    static void ResetPath();
};

} // namespace Engine
