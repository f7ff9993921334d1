#pragma once
#include <filesystem>

namespace Engine {

// The user's folders on this desktop, by the XDG base-directory rules, and the name the game's
// own folders have inside them.
class UserFolders {
public:
    // The game's folder name under the user's data and configuration folders; also what makes
    // the device identifier specific to this game.
    static constexpr const char* APPLICATION_ID = "spellway";

    // $XDG_DATA_HOME, or ~/.local/share (a relative XDG value is ignored, as the rules say).
    static std::filesystem::path DataHome();
    // $XDG_CONFIG_HOME, or ~/.config.
    static std::filesystem::path ConfigHome();
    // $HOME, or the account's home from the password database.
    static std::filesystem::path Home();
};

} // namespace Engine
