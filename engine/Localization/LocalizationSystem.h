#pragma once
#include "engine/Core/Event.h"
#include "engine/Localization/Locale.h"
#include "engine/Localization/LocalizedVariables.h"
#include "engine/Localization/StringTable.h"
#include "engine/Core/Object.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The languages the game offers, the selected one, and the string tables by language.
//
// Data lives in one folder (content/localization):
//   locales.json              {"DefaultLocale": "en",
//                              "Locales": [{"Code": "en", "NativeName": "English"}, ...]}
//   <Table>.<code>.json       {"Key": "Text with {variable} places", ...}, one file per table
//                             and language, e.g. "GoogleSheet.en.json", "SmartStringsTable.ru.json"
// Locales keep the order of locales.json.
//
// Every text is a smart text: `{name}` places are filled from the variables given (SmartText).
// Lookups never throw: a missing entry shows its key, a missing variable leaves its place as
// written, and each such fault is logged as a warning once.
//
// Make one at start-up: it becomes the system that LocalizedString and LocalizedText use until
// it is destroyed (the one made before it, if any, takes over again).
class LocalizationSystem {
public:
    static constexpr const char* LOCALES_FILE = "locales.json";
    /// The string tables' folder within the installed content folder.
    static constexpr const char* FOLDER = "localization";

    LocalizationSystem();
    ~LocalizationSystem();
    LocalizationSystem(const LocalizationSystem&) = delete;
    LocalizationSystem& operator=(const LocalizationSystem&) = delete;

    // The system in use, or null when none exists.
    static LocalizationSystem* Current();
    // The game's own string tables.
    static std::filesystem::path ContentFolder();

    // Reads the locales and every table file of `folder`, then selects the default locale when
    // none is selected yet. A broken file is logged and skipped; returns false when any was.
    bool Load(const std::filesystem::path& folder);

    // Adds a locale at the end (or renames the one with that code).
    void AddLocale(Locale locale);
    void SetDefaultLocaleCode(std::string code) { _defaultCode = std::move(code); }
    // The project's default language; it need not be among the available locales.
    const std::string& DefaultLocaleCode() const { return _defaultCode; }
    void SetEntry(std::string_view table, std::string_view localeCode, std::string key, std::string text);

    const std::vector<Locale>& AvailableLocales() const { return _locales; }
    const Locale* FindLocale(std::string_view code) const;
    // Null until a locale is selected.
    const Locale* SelectedLocale() const;
    // Selects the available locale with exactly this code and raises OnSelectedLocaleChanged
    // when that changes the selection. An unknown code changes nothing and returns false; the
    // caller decides what to say about it.
    bool SelectLocale(std::string_view code);
    Event<const Locale&> OnSelectedLocaleChanged;

    std::vector<std::string> TableNames() const;
    const StringTable* FindTable(std::string_view table, std::string_view localeCode) const;
    // Whether the selected locale's table has the entry.
    bool HasEntry(std::string_view table, std::string_view key) const;

    // The entry's text in the selected locale, its places filled from `variables`.
    std::string GetLocalizedString(std::string_view table, std::string_view key,
                                   const LocalizedVariables& variables = {}) const;

    // Lets ObjectRef<LocalizationSystem> tell that the system is gone.
    const std::shared_ptr<LifeFlag>& Life() const { return _life; }

private:
    bool LoadLocales(const std::filesystem::path& file);
    bool LoadTable(const std::filesystem::path& file);
    const std::string* FindText(std::string_view table, std::string_view key) const;
    void WarnOnce(std::string message) const;

    std::vector<Locale> _locales;
    std::string _defaultCode;
    std::string _selectedCode;
    // table name -> locale code -> table
    std::map<std::string, std::map<std::string, StringTable, std::less<>>, std::less<>> _tables;
    mutable std::set<std::string, std::less<>> _warned;
    LocalizationSystem* _previous = nullptr;
    std::shared_ptr<LifeFlag> _life = std::make_shared<LifeFlag>();
};

} // namespace Engine
