/*
 * Keeps named values in a small list searched from the front, and turns a value into the text
 * shown for it.
 */
#include "engine/Localization/LocalizedVariables.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

LocalizedVariables& LocalizedVariables::Set(std::string_view name, LocalizedValue value) {
    // Replacing in place keeps each name unique, which lets Find stop at the first match.
    for (auto& [key, existing] : _values) {
        if (key == name) {
            existing = std::move(value);
            return *this;
        }
    }
    _values.emplace_back(std::string(name), std::move(value));
    return *this;
}

void LocalizedVariables::Remove(std::string_view name) {
    std::erase_if(_values, [name](const auto& entry) { return entry.first == name; });
}

const LocalizedValue* LocalizedVariables::Find(std::string_view name) const {
    for (const auto& [key, value] : _values) {
        if (key == name) return &value;
    }
    return nullptr;
}

std::string LocalizedVariables::ToText(const LocalizedValue& value) {
    // get_if gives null for another type, so each test falls through; only the string is left for
    // the last line.
    if (const auto* number = std::get_if<int>(&value)) return fmt::format("{}", *number);
    if (const auto* real = std::get_if<float>(&value)) return fmt::format("{}", *real);
    return std::get<std::string>(value);
}

} // namespace Engine
