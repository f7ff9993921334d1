/*
 * Holds the preferences in one process-wide pair of file path and JSON object, each filled on
 * demand. Reads and changes go through Entries(), which loads the file the first time; after that
 * only memory changes until Save() writes the whole object out.
 */
#include "engine/Platform/PreferenceStore.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/UserFolders.h"

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

namespace Engine {

namespace {

struct Store {
    std::optional<std::filesystem::path> Path;
    std::optional<Json> Entries;  // read from the file on first use
};

Store& Current() {
    static Store store;
    return store;
}

Json ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    // A file that does not exist, as on a first run, gives an empty object without a warning.
    if (!std::filesystem::exists(path, error)) return Json::object();
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    try {
        // A file that did not open leaves its stream failed; throwing here gives it the same
        // warning and empty result as text that does not parse.
        if (!file) throw JsonError("cannot read the file");
        Json entries = JsonText::Parse(text.str());
        if (!entries.is_object()) throw JsonError("not a JSON object");
        return entries;
    } catch (const JsonError& failure) {
        Log::Warning(fmt::format("Preferences in {} are unreadable and start empty: {}", path.string(), failure.what()));
        return Json::object();
    }
}

Json& Entries() {
    Store& store = Current();
    if (!store.Entries) store.Entries = ReadFile(PreferenceStore::Path());
    return *store.Entries;
}

// Looks up with find, so asking for a missing key does not add it. The pointer leads into the
// stored entries: use it before they change.
const Json* Find(std::string_view key) {
    const Json& entries = Entries();
    auto found = entries.find(std::string(key));
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    const Json* value = Find(key);
    if (value == nullptr || !value->is_number_integer()) return defaultValue;
    auto number = value->get<std::int64_t>();
    // 3000000000 fits the 64-bit number but not a 32-bit int, so it gives the default instead of a
    // wrapped value.
    return std::in_range<int>(number) ? static_cast<int>(number) : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Entries()[std::string(key)] = value; }

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    const Json* value = Find(key);
    return value != nullptr && value->is_number_float() ? value->get<float>() : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) { Entries()[std::string(key)] = value; }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Entries()[std::string(key)] = std::string(value);
}

bool PreferenceStore::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PreferenceStore::DeleteKey(std::string_view key) { Entries().erase(std::string(key)); }

// An empty object, not an empty optional: the latter would make the next use read the old entries
// back from the file.
void PreferenceStore::DeleteAll() { Entries() = Json::object(); }

bool PreferenceStore::Save() {
    try {
        // Path() is called inside the try, so a missing application id is logged and returns false
        // here instead of throwing.
        std::filesystem::create_directories(Path().parent_path());
        AtomicFile::Write(Path(), JsonText::Dump(Entries()));
        return true;
    } catch (const std::exception& failure) {
        Log::Error(fmt::format("Preferences not saved: {}", failure.what()));
        return false;
    }
}

const std::filesystem::path& PreferenceStore::Path() {
    Store& store = Current();
    if (!store.Path) {
        store.Path = std::filesystem::absolute(UserFolders::ConfigHome() / UserFolders::ApplicationId() / FILE_NAME);
    }
    return *store.Path;
}

void PreferenceStore::SetPath(const std::filesystem::path& file) {
    // Path and entries are replaced together, so entries of the old file, unsaved changes
    // included, are dropped and never written to the new one.
    Current() = Store{std::filesystem::absolute(file), std::nullopt};
}

void PreferenceStore::ResetPath() { Current() = Store{}; }

} // namespace Engine
