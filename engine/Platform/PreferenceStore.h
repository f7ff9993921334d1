#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// A few settings by key (whole numbers, floats, strings), kept in a small JSON file in the
// user's configuration folder: $XDG_CONFIG_HOME/<id>/preferences.json, or
// ~/.config/<id>/preferences.json, where <id> is the id the application installed (UserFolders).
//
// Changes live in memory until Save(), which replaces the file atomically. A getter gives its
// default when the key is missing or holds another kind of value. An unreadable file is
// logged and read as empty.
//
// @warning The first use of any member reads the file (and, without a path set, needs the
// application id installed: Path() throws std::logic_error before). Not thread-safe: use it
// from the frame loop's thread.
class PreferenceStore {
public:
    /// The whole number kept under `key`, or `defaultValue` when there is none (or another kind,
    /// or one out of int's range).
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Keeps a whole number under `key`, in memory until Save().
    static void SetInt(std::string_view key, int value);
    /// The number with a fraction kept under `key`, or `defaultValue` when there is none (a
    /// whole number is another kind).
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// Keeps a float under `key`, in memory until Save().
    static void SetFloat(std::string_view key, float value);
    /// The text kept under `key`, or `defaultValue` when there is none (or another kind).
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// Keeps a text under `key`, in memory until Save().
    static void SetString(std::string_view key, std::string_view value);

    /// Whether anything is kept under `key`, of whatever kind.
    static bool HasKey(std::string_view key);
    /// Forgets `key`, in memory until Save().
    static void DeleteKey(std::string_view key);
    /// Forgets every key, in memory until Save().
    static void DeleteAll();

    /// Writes every entry to the file (creating its folder); logs an error and returns false
    /// when it cannot.
    /// @warning Touches the disk: call it when a setting changes, not every frame.
    static bool Save();

    /// The file; the first call resolves it (see the warning above).
    static const std::filesystem::path& Path();
    /// Tests use a file in a temporary folder; entries are read again from the new file.
    static void SetPath(const std::filesystem::path& file);
    /// Back to the user's file, read again on next use.
    static void ResetPath();

    /// The file's name within the configuration folder.
    static constexpr const char* FILE_NAME = "preferences.json";
};

} // namespace Engine
