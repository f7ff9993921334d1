#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// The texts of one string table in one language, by entry key.
class StringTable {
public:
    /// An empty table.
    StringTable(std::string name, std::string localeCode) : _name(std::move(name)), _localeCode(std::move(localeCode)) {}

    /// The table's name.
    const std::string& Name() const { return _name; }
    /// The code of the language its texts are in.
    const std::string& LocaleCode() const { return _localeCode; }

    /// Sets (or replaces) the text of `key`.
    void Set(std::string key, std::string text) { _entries[std::move(key)] = std::move(text); }
    /// The text of `key`, or null when the table has no such entry.
    /// @warning Valid until the entry is set again.
    const std::string* Find(std::string_view key) const;
    /// Every key, sorted.
    std::vector<std::string> Keys() const;
    /// How many entries the table has.
    std::size_t Count() const { return _entries.size(); }

private:
    std::string _name;
    std::string _localeCode;
    std::map<std::string, std::string, std::less<>> _entries;
};

} // namespace Engine
