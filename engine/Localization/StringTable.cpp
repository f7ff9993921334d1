/*
 * Looks entries up straight from a string view, since the map's transparent comparator needs no
 * temporary string, and copies keys in map order.
 */
#include "engine/Localization/StringTable.h"

namespace Engine {

const std::string* StringTable::Find(std::string_view key) const {
    auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second;
}

std::vector<std::string> StringTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, text] : _entries) keys.push_back(key);
    return keys;
}

} // namespace Engine
