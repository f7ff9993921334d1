#pragma once
#include "engine/Localization/LocalizedVariables.h"

#include <string>

namespace Engine {

// A reference to one string-table entry together with the variables its text is filled with.
class LocalizedString {
public:
    /// Refers to nothing.
    LocalizedString() = default;
    /// Refers to `entry` of `table`, with no variables.
    LocalizedString(std::string table, std::string entry) : Table(std::move(table)), Entry(std::move(entry)) {}

    /// The string table's name.
    std::string Table;
    /// The entry's key in the table.
    std::string Entry;
    /// What the text's places are filled with.
    LocalizedVariables Variables;

    /// Whether it refers to no entry.
    bool IsEmpty() const { return Entry.empty(); }
    /// The entry's text in the selected locale; the entry key itself when there is no
    /// localization system (logged once) or no such entry.
    /// @warning Makes a new string on every call (see LocalizationSystem::GetLocalizedString).
    std::string GetLocalizedString() const;
};

} // namespace Engine
