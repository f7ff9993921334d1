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
//                             and language, e.g. "Menu.en.json", "Messages.ru.json"
// Locales keep the order of locales.json.
//
// Every text is a smart text: `{name}` places are filled from the variables given (SmartText).
// Lookups never throw: a missing entry shows its key, a missing variable leaves its place as
// written, and each such fault is logged as a warning once.
//
// Make one at start-up: it becomes the system that LocalizedString and LocalizedText use until
// it is destroyed (the one made before it, if any, takes over again).
// @warning Systems end in the reverse order of their making; not thread-safe.
class LocalizationSystem {
public:
    /// The file listing the locales, within the folder Load reads.
    static constexpr const char* LOCALES_FILE = "locales.json";
    /// The string tables' folder within the installed content folder.
    static constexpr const char* FOLDER = "localization";

    /// An empty system, in use from now on.
    LocalizationSystem();
    /// Hands the use back to the system made before it.
    ~LocalizationSystem();
    LocalizationSystem(const LocalizationSystem&) = delete;
    LocalizationSystem& operator=(const LocalizationSystem&) = delete;

    /// The system in use, or null when none exists.
    static LocalizationSystem* Current();
    /// The application's own string tables: FOLDER within the installed content folder.
    static std::filesystem::path ContentFolder();

    /// Reads the locales and every table file of `folder` (in name order), then selects the
    /// default locale when none is selected yet. A missing folder or a broken file is logged
    /// and skipped; returns false when any was.
    /// @warning Reads every file of the folder: call it at start-up, not while a scene plays.
    bool Load(const std::filesystem::path& folder);

    /// Adds a locale at the end (or renames the one with that code).
    void AddLocale(Locale locale);
    /// Sets the code Load selects when nothing is selected yet.
    void SetDefaultLocaleCode(std::string code) { _defaultCode = std::move(code); }
    /// The project's default language; it need not be among the available locales.
    const std::string& DefaultLocaleCode() const { return _defaultCode; }
    /// Sets (or replaces) the text of `key` in a table of one locale, making the table if needed.
    void SetEntry(std::string_view table, std::string_view localeCode, std::string key, std::string text);

    /// The locales offered, in the order they were added.
    const std::vector<Locale>& AvailableLocales() const { return _locales; }
    /// The available locale with exactly this code, or null.
    const Locale* FindLocale(std::string_view code) const;
    /// Null until a locale is selected.
    const Locale* SelectedLocale() const;
    /// Selects the available locale with exactly this code and raises OnSelectedLocaleChanged
    /// when that changes the selection. An unknown code changes nothing and returns false; the
    /// caller decides what to say about it.
    /// @warning The handlers run inside the call; one that selects another locale raises the
    /// event again before the others have heard of the first change.
    bool SelectLocale(std::string_view code);
    /// Raised with the newly selected locale (a copy, safe to keep).
    Event<const Locale&> OnSelectedLocaleChanged;

    /// The names of every table of any locale, sorted.
    std::vector<std::string> TableNames() const;
    /// The table of that name for that locale, or null.
    const StringTable* FindTable(std::string_view table, std::string_view localeCode) const;
    /// Whether the selected locale's table has the entry.
    bool HasEntry(std::string_view table, std::string_view key) const;

    /// The entry's text in the selected locale, its places filled from `variables`; the key
    /// itself when there is no such entry or no locale is selected.
    /// @warning Makes a new string on every call, and the message of a fault even when it was
    /// logged before: keep the text rather than looking it up every frame.
    std::string GetLocalizedString(std::string_view table, std::string_view key,
                                   const LocalizedVariables& variables = {}) const;

    /// Lets ObjectRef<LocalizationSystem> tell that the system is gone.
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
