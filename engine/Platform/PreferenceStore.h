#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// A few settings by key (whole numbers, floats, strings), kept in a small JSON file in the
// user's configuration folder: $XDG_CONFIG_HOME/spellway/preferences.json, or
// ~/.config/spellway/preferences.json.
//
// Changes live in memory until Save(), which replaces the file atomically. A getter gives its
// default when the key is missing or holds another kind of value. An unreadable file is
// logged and read as empty.
class PreferenceStore {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every entry to the file; logs an error and returns false when it cannot.
    static bool Save();

    static const std::filesystem::path& Path();
    // Tests use a file in a temporary folder; entries are read again from the new file.
    static void SetPath(const std::filesystem::path& file);
    // Back to the user's file, read again on next use.
    static void ResetPath();

    static constexpr const char* FILE_NAME = "preferences.json";
};

} // namespace Engine
