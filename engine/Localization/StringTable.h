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
    StringTable(std::string name, std::string localeCode) : _name(std::move(name)), _localeCode(std::move(localeCode)) {}

    const std::string& Name() const { return _name; }
    const std::string& LocaleCode() const { return _localeCode; }

    void Set(std::string key, std::string text) { _entries[std::move(key)] = std::move(text); }
    // The text of `key`, or null when the table has no such entry.
    const std::string* Find(std::string_view key) const;
    std::vector<std::string> Keys() const;
    std::size_t Count() const { return _entries.size(); }

private:
    std::string _name;
    std::string _localeCode;
    std::map<std::string, std::string, std::less<>> _entries;
};

} // namespace Engine
