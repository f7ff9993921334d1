#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// The user's folders on this desktop, by the XDG base-directory rules, and the name the
// application's own folders have inside them. The engine names no application of its own: the
// application installs its id once at start-up, before anything reads its folders.
//
//     Engine::UserFolders::InstallApplicationId("my-game");  // ~/.local/share/my-game, ...
class UserFolders {
public:
    /// Installs the name of the application's folders under the user's data and configuration
    /// folders, which is also the key that makes the device identifier the application's own.
    /// Throws std::invalid_argument for an id that is no plain folder name (empty, "." or "..",
    /// or holding a '/' or a NUL).
    /// @warning Install the same id on every run, before anything reads the folders: another id
    /// means other folders and another device identifier, so the saves made before are not found.
    /// Folders already resolved (PersistentDataFolder, PreferenceStore) keep the old name.
    static void InstallApplicationId(std::string id);
    /// The installed id.
    /// @warning Throws std::logic_error while none is installed: a guessed name would put the
    /// application's files where no run of it looks for them.
    static const std::string& ApplicationId();
    /// Whether an id is installed.
    static bool HasApplicationId();
    /// Back to no id installed (tests).
    static void UninstallApplicationId();

    /// $XDG_DATA_HOME, or ~/.local/share (a relative XDG value is ignored, as the rules say).
    static std::filesystem::path DataHome();
    /// $XDG_CONFIG_HOME, or ~/.config.
    static std::filesystem::path ConfigHome();
    /// $HOME, or the account's home from the password database; the temporary folder, with a
    /// warning, when there is neither.
    static std::filesystem::path Home();
};

} // namespace Engine
