/*
 * Loads locales and string tables from a folder into memory and answers text lookups for the
 * selected locale. Load reads the locales first, then every table through SetEntry, and selects a
 * default last. A lookup runs from GetLocalizedString through FindText to SmartText::Format, and
 * its faults pass through WarnOnce. The systems alive form a chain through _previous, with
 * g_current at its head.
 */
#include "engine/Localization/LocalizationSystem.h"

#include "engine/Core/ApplicationInfo.h"
#include "engine/Core/Log.h"
#include "engine/Localization/SmartText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Engine {

namespace {

LocalizationSystem* g_current = nullptr;

// Parses a JSON file without throwing; a discarded value means it could not be read.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return nlohmann::json(nlohmann::json::value_t::discarded);
    // The null is the unused parser callback; false turns exceptions off, so a syntax error also
    // gives a discarded value.
    return nlohmann::json::parse(stream, nullptr, false);
}

} // namespace

// _previous takes the old head in the initializer list, before the body replaces it.
LocalizationSystem::LocalizationSystem() : _previous(g_current) { g_current = this; }

LocalizationSystem::~LocalizationSystem() {
    // Ended before the members are destroyed, so that an ObjectRef held elsewhere stops handing
    // out this system while its event goes away.
    _life->End();
    if (g_current == this) g_current = _previous;
}

LocalizationSystem* LocalizationSystem::Current() { return g_current; }

std::filesystem::path LocalizationSystem::ContentFolder() {
    return ApplicationInfo::Current().ContentFolder / FOLDER;
}

bool LocalizationSystem::Load(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error(fmt::format("Localization: no string table folder at '{}'", folder.string()));
        return false;
    }
    // Locales come first because LoadTable checks each file's code against them.
    bool loaded = LoadLocales(folder / LOCALES_FILE);

    // Sorted, so that the same folder always loads the same way.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json" && entry.path().filename() != LOCALES_FILE) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    // LoadTable stands left of && so that it runs for every file, even after an earlier one
    // failed.
    for (const auto& file : files) loaded = LoadTable(file) && loaded;

    // Selecting comes after the tables are in, so handlers of the change already find their texts.
    // A second Load keeps a selection that is still available. An unavailable default is only
    // logged and does not make the result false.
    if (!SelectedLocale() && !SelectLocale(_defaultCode)) {
        Log::Warning(fmt::format("Localization: the default locale '{}' is not available", _defaultCode));
    }
    return loaded;
}

bool LocalizationSystem::LoadLocales(const std::filesystem::path& file) {
    nlohmann::json data = ReadJson(file);
    // Valid JSON such as an array is refused too, since the lookups below need an object's
    // members.
    if (data.is_discarded() || !data.is_object()) {
        Log::Error(fmt::format("Localization: cannot read the locales from '{}'", file.string()));
        return false;
    }
    // Optional: without it, a code given earlier through SetDefaultLocaleCode stays. It is taken
    // even when the locale list below turns out to be missing.
    if (auto code = data.find("DefaultLocale"); code != data.end() && code->is_string()) {
        _defaultCode = code->get<std::string>();
    }
    auto locales = data.find("Locales");
    if (locales == data.end() || !locales->is_array()) {
        Log::Error(fmt::format("Localization: '{}' lists no locales", file.string()));
        return false;
    }
    bool valid = true;
    for (const auto& locale : *locales) {
        if (!locale.is_object() || !locale.contains("Code") || !locale["Code"].is_string() ||
            !locale.contains("NativeName") || !locale["NativeName"].is_string()) {
            Log::Warning(fmt::format("Localization: a locale in '{}' lacks its code or native name", file.string()));
            valid = false;
            continue;
        }
        // Through AddLocale, so a code listed twice gives one locale, in its first place and with
        // its last name.
        AddLocale({locale["Code"].get<std::string>(), locale["NativeName"].get<std::string>()});
    }
    return valid;
}

bool LocalizationSystem::LoadTable(const std::filesystem::path& file) {
    // "<Table>.<code>.json": the table name up to the last dot of the stem, the code after it.
    std::string stem = file.stem().string();
    // "Menu.en.json" has the stem "Menu.en": the dot is at 4, the table is "Menu" and the code
    // "en". "Menu.json" has no dot left in its stem and is skipped, as are stems with nothing
    // before or after the dot.
    std::size_t dot = stem.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == stem.size()) {
        Log::Warning(fmt::format("Localization: '{}' is not named <Table>.<code>.json; skipped", file.filename().string()));
        return false;
    }
    std::string table = stem.substr(0, dot);
    std::string code = stem.substr(dot + 1);
    nlohmann::json data = ReadJson(file);
    if (data.is_discarded() || !data.is_object()) {
        Log::Error(fmt::format("Localization: cannot read the string table '{}'", file.string()));
        return false;
    }
    // A warning only: the entries are still stored, and can be shown once a locale with that code
    // is added and selected.
    if (!FindLocale(code)) {
        Log::Warning(fmt::format("Localization: table '{}' is for '{}', which is not an available locale", table, code));
    }
    bool valid = true;
    for (const auto& [key, text] : data.items()) {
        if (!text.is_string()) {
            Log::Warning(fmt::format("Localization: entry '{}' of '{}' is not a text; skipped", key, file.filename().string()));
            valid = false;
            continue;
        }
        // Entries go one by one into whatever the table already holds; nothing is cleared first,
        // so loading again keeps keys the file no longer has.
        SetEntry(table, code, key, text.get<std::string>());
    }
    return valid;
}

void LocalizationSystem::AddLocale(Locale locale) {
    // Renaming in place keeps the list's order. The selection holds by code, so it survives, and
    // no event is raised.
    for (Locale& existing : _locales) {
        if (existing.Code == locale.Code) {
            existing.NativeName = std::move(locale.NativeName);
            return;
        }
    }
    _locales.push_back(std::move(locale));
}

void LocalizationSystem::SetEntry(std::string_view table, std::string_view localeCode, std::string key,
                                  std::string text) {
    auto& byLocale = _tables[std::string(table)];
    auto found = byLocale.find(localeCode);
    // The table is built only when this locale has none yet; otherwise the text joins the existing
    // one.
    if (found == byLocale.end()) {
        found = byLocale.emplace(std::string(localeCode), StringTable(std::string(table), std::string(localeCode))).first;
    }
    found->second.Set(std::move(key), std::move(text));
}

const Locale* LocalizationSystem::FindLocale(std::string_view code) const {
    for (const Locale& locale : _locales) {
        // The pointer leads into _locales, so adding a locale may invalidate it.
        if (locale.Code == code) return &locale;
    }
    return nullptr;
}

const Locale* LocalizationSystem::SelectedLocale() const {
    // The selection is stored as a code and looked up each time, so growth of _locales cannot
    // leave it dangling.
    return _selectedCode.empty() ? nullptr : FindLocale(_selectedCode);
}

bool LocalizationSystem::SelectLocale(std::string_view code) {
    const Locale* locale = FindLocale(code);
    if (!locale) return false;
    // Selecting the current locale again succeeds without raising the event.
    if (_selectedCode == locale->Code) return true;
    // Set before the event, so that handlers looking up texts already get the new language.
    _selectedCode = locale->Code;
    // A copy: a handler may add locales, which would move the one selected.
    Locale selected = *locale;
    OnSelectedLocaleChanged.Invoke(selected);
    return true;
}

std::vector<std::string> LocalizationSystem::TableNames() const {
    std::vector<std::string> names;
    // The map iterates in key order, which gives the sorted names.
    for (const auto& [name, byLocale] : _tables) names.push_back(name);
    return names;
}

const StringTable* LocalizationSystem::FindTable(std::string_view table, std::string_view localeCode) const {
    auto byLocale = _tables.find(table);
    if (byLocale == _tables.end()) return nullptr;
    auto found = byLocale->second.find(localeCode);
    return found == byLocale->second.end() ? nullptr : &found->second;
}

bool LocalizationSystem::HasEntry(std::string_view table, std::string_view key) const {
    const StringTable* strings = FindTable(table, _selectedCode);
    return strings && strings->Find(key);
}

// Looks only in the selected locale, with no fallback to the default one; null tells
// GetLocalizedString to show the key.
const std::string* LocalizationSystem::FindText(std::string_view table, std::string_view key) const {
    if (!SelectedLocale()) {
        WarnOnce(fmt::format("Localization: no locale is selected; '{}' of table '{}' shows its key", key, table));
        return nullptr;
    }
    const StringTable* strings = FindTable(table, _selectedCode);
    const std::string* text = strings ? strings->Find(key) : nullptr;
    if (!text) {
        WarnOnce(fmt::format("Localization: no entry '{}' in table '{}' for locale '{}'", key, table, _selectedCode));
    }
    return text;
}

std::string LocalizationSystem::GetLocalizedString(std::string_view table, std::string_view key,
                                                   const LocalizedVariables& variables) const {
    const std::string* text = FindText(table, key);
    if (!text) return std::string(key);
    std::vector<std::string> missing;
    std::string result = SmartText::Format(*text, variables, &missing);
    // A place that occurs twice is listed twice, but both make the same message, which WarnOnce
    // logs once.
    for (const std::string& name : missing) {
        WarnOnce(fmt::format("Localization: entry '{}' of table '{}' is missing its variable '{}'", key, table, name));
    }
    return result;
}

void LocalizationSystem::WarnOnce(std::string message) const {
    // insert tells whether the message is new. The whole message is the key, so an entry missing
    // in two locales is logged once for each.
    if (_warned.insert(message).second) Log::Warning(message);
}

} // namespace Engine
