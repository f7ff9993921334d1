#pragma once
#include "engine/Localization/LocalizedVariables.h"

#include <string>

namespace Engine {

// A reference to one string-table entry together with the variables its text is filled with.
class LocalizedString {
public:
    LocalizedString() = default;
    LocalizedString(std::string table, std::string entry) : Table(std::move(table)), Entry(std::move(entry)) {}

    std::string Table;
    std::string Entry;
    LocalizedVariables Variables;

    bool IsEmpty() const { return Entry.empty(); }
    // The entry's text in the selected locale; the entry key itself when there is no
    // localization system (logged once) or no such entry.
    std::string GetLocalizedString() const;
};

} // namespace Engine
