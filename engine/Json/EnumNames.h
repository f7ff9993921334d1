#pragma once
#include "engine/Json/NameMatch.h"

#include <optional>
#include <string_view>
#include <type_traits>

namespace Engine {

/// One member of an enum and its name, for EnumNames.
template <typename E>
struct EnumEntry {
    /// The member.
    E Value;
    /// Its name as text.
    std::string_view Name;
};

// The member names of an enum, for the places that write an enum as text: dictionary keys
// ({"Music": 1.0}) and messages. An enum gets its names by specialising this trait in namespace
// Engine (outside the enum's own namespace):
//
//   template <>
//   struct Engine::EnumNames<Sounds::Bus> {
//       static constexpr EnumEntry<Sounds::Bus> ENTRIES[] = {
//           {Sounds::Bus::Music, "Music"},
//           {Sounds::Bus::Effects, "Effects"},
//       };
//   };
/// The names of enum E; specialised once per named enum, as above.
template <typename E>
struct EnumNames;

/// An enum that has its names (a specialisation of EnumNames).
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::ENTRIES; };

/// The member name of a value; empty for a value the enum does not name. Walks the entries.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumToName(E value) {
    for (const auto& entry : EnumNames<E>::ENTRIES) {
        if (entry.Value == value) return entry.Name;
    }
    return std::nullopt;
}

/// The value of a member name: the exact name, or else one that matches without regard to case;
/// empty for a name that matches none. Walks the entries (twice for a name in another case).
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNames<E>::ENTRIES) {
        if (entry.Name == name) return entry.Value;
    }
    for (const auto& entry : EnumNames<E>::ENTRIES) {
        if (EqualsIgnoringCase(entry.Name, name)) return entry.Value;
    }
    return std::nullopt;
}

} // namespace Engine
