#pragma once
#include "engine/Json/DateTimeText.h"
#include "engine/Json/EnumNames.h"
#include "engine/Json/Json.h"

#include <charconv>
#include <chrono>
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// How values become JSON and back, by the saved-data conventions:
// - bool, integers, floats, strings as themselves (floats in single precision);
// - enums as numbers;
// - std::vector as an array; std::map as an object whose member names are the keys as text
//   (a string as it is, an integer in decimal, an enum by its member name, see EnumNames);
// - std::optional: empty is null;
// - std::chrono::system_clock::time_point as ISO 8601 UTC text (see DateTimeText).
//
// A record plugs in with two free functions in its own namespace, found by argument lookup:
//
//   void ToJson(Engine::Json& json, const ItemData& item) {
//       Engine::JsonFields::Write(json, "Name", item.Name);
//       Engine::JsonFields::Write(json, "Count", item.Count);
//   }
//   void FromJson(const Engine::Json& json, ItemData& item) {
//       Engine::JsonFields::Read(json, "Name", item.Name);     // a missing member keeps its value
//       Engine::JsonFields::Read(json, "Count", item.Count);
//   }
//
// FromJson fills a value that starts out as the type's default; containers are replaced
// whole. A value that does not fit its type throws JsonError.
namespace Engine {

/// The clock's time points, as records keep them.
using TimePoint = std::chrono::system_clock::time_point;

/// The whole-number types written as JSON numbers (not bool, not char).
template <typename T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

// Declared together first, so that each container overload finds every other one whatever the
// nesting (a map of vectors of records...). Each ToJson writes `value` into `json`; each
// FromJson reads `json` into `value`, and throws JsonError when it does not fit (a whole number
// out of the type's range, another kind of value), naming the index or key where it lies.
/// true or false; nothing else reads as a bool.
void ToJson(Json& json, bool value);
void FromJson(const Json& json, bool& value);
/// A whole number; one with a fraction, or out of T's range, does not read.
template <JsonInteger T> void ToJson(Json& json, T value);
template <JsonInteger T> void FromJson(const Json& json, T& value);
/// A number in single precision; a whole number reads too.
template <std::floating_point T> void ToJson(Json& json, T value);
template <std::floating_point T> void FromJson(const Json& json, T& value);
/// A string as it is (a literal too, which would otherwise pick the bool overload).
void ToJson(Json& json, const std::string& value);
void ToJson(Json& json, const char* value);
void FromJson(const Json& json, std::string& value);
/// An enum as the number of its underlying type; any number in range reads.
template <typename E> requires std::is_enum_v<E> void ToJson(Json& json, E value);
template <typename E> requires std::is_enum_v<E> void FromJson(const Json& json, E& value);
/// A date-time as DateTimeText writes and reads it.
void ToJson(Json& json, const TimePoint& value);
void FromJson(const Json& json, TimePoint& value);
/// An array, read into a vector that is replaced whole.
/// @warning Reading allocates every item: data files and saves, never once a frame.
template <typename T, typename A> void ToJson(Json& json, const std::vector<T, A>& values);
template <typename T, typename A> void FromJson(const Json& json, std::vector<T, A>& values);
/// An object whose member names are the keys as text, read into a map that is replaced whole.
template <typename K, typename V, typename C, typename A> void ToJson(Json& json, const std::map<K, V, C, A>& values);
template <typename K, typename V, typename C, typename A> void FromJson(const Json& json, std::map<K, V, C, A>& values);
/// null for empty, else the value.
template <typename T> void ToJson(Json& json, const std::optional<T>& value);
template <typename T> void FromJson(const Json& json, std::optional<T>& value);

/// A dictionary key as a member name.
template <typename K>
std::string JsonKeyToText(const K& key);
/// A member name as a dictionary key; throws JsonError for a name that does not read as a K.
template <typename K>
K JsonKeyFromText(const std::string& text);

// ---- numbers

template <JsonInteger T>
void ToJson(Json& json, T value) {
    json = value;
}

template <JsonInteger T>
void FromJson(const Json& json, T& value) {
    if (json.is_number_unsigned()) {
        auto number = json.get<std::uint64_t>();
        if (!std::in_range<T>(number)) throw JsonError("A whole number is out of range");
        value = static_cast<T>(number);
    } else if (json.is_number_integer()) {
        auto number = json.get<std::int64_t>();
        if (!std::in_range<T>(number)) throw JsonError("A whole number is out of range");
        value = static_cast<T>(number);
    } else {
        throw JsonError("Expected a whole number, found " + std::string(json.type_name()));
    }
}

template <std::floating_point T>
void ToJson(Json& json, T value) {
    json = static_cast<float>(value);
}

template <std::floating_point T>
void FromJson(const Json& json, T& value) {
    if (!json.is_number()) throw JsonError("Expected a number, found " + std::string(json.type_name()));
    value = static_cast<T>(json.get<float>());
}

// ---- enums: numbers of their underlying type

template <typename E> requires std::is_enum_v<E>
void ToJson(Json& json, E value) {
    ToJson(json, static_cast<std::underlying_type_t<E>>(value));
}

template <typename E> requires std::is_enum_v<E>
void FromJson(const Json& json, E& value) {
    std::underlying_type_t<E> number{};
    FromJson(json, number);
    value = static_cast<E>(number);
}

// ---- containers

template <typename T, typename A>
void ToJson(Json& json, const std::vector<T, A>& values) {
    json = Json::array();
    for (const auto& value : values) {
        Json item;
        ToJson(item, value);
        json.push_back(std::move(item));
    }
}

template <typename T, typename A>
void FromJson(const Json& json, std::vector<T, A>& values) {
    if (!json.is_array()) throw JsonError("Expected an array, found " + std::string(json.type_name()));
    values.clear();
    values.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        T item{};
        try {
            FromJson(json[i], item);
        } catch (const JsonError& error) {
            throw JsonError("[" + std::to_string(i) + "]: " + error.what());
        }
        values.push_back(std::move(item));
    }
}

template <typename K, typename V, typename C, typename A>
void ToJson(Json& json, const std::map<K, V, C, A>& values) {
    json = Json::object();
    // The map's keys give distinct names, so each member is appended without looking the name
    // up among those before it (which would make a large map cost the square of its size).
    auto& members = json.get_ref<Json::object_t&>();
    members.reserve(values.size());
    for (const auto& [key, value] : values) {
        Json item;
        ToJson(item, value);
        members.emplace_back(JsonKeyToText(key), std::move(item));
    }
}

template <typename K, typename V, typename C, typename A>
void FromJson(const Json& json, std::map<K, V, C, A>& values) {
    if (!json.is_object()) throw JsonError("Expected an object, found " + std::string(json.type_name()));
    values.clear();
    for (const auto& [name, member] : json.items()) {
        V item{};
        try {
            FromJson(member, item);
        } catch (const JsonError& error) {
            throw JsonError("\"" + name + "\": " + error.what());
        }
        values.insert_or_assign(JsonKeyFromText<K>(name), std::move(item));
    }
}

template <typename T>
void ToJson(Json& json, const std::optional<T>& value) {
    if (value) {
        ToJson(json, *value);
    } else {
        json = nullptr;
    }
}

template <typename T>
void FromJson(const Json& json, std::optional<T>& value) {
    if (json.is_null()) {
        value.reset();
        return;
    }
    T item{};
    FromJson(json, item);
    value = std::move(item);
}

// ---- dictionary keys

template <typename K>
std::string JsonKeyToText(const K& key) {
    if constexpr (std::same_as<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(NamedEnum<K>, "An enum used as a dictionary key needs its names: specialise Engine::EnumNames");
        if (auto name = EnumToName(key)) return std::string(*name);
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));  // a value without a name
    } else {
        static_assert(JsonInteger<K>, "Dictionary keys are strings, whole numbers or named enums");
        return std::to_string(key);
    }
}

template <typename K>
K JsonKeyFromText(const std::string& text) {
    if constexpr (std::same_as<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(NamedEnum<K>, "An enum used as a dictionary key needs its names: specialise Engine::EnumNames");
        if (auto value = EnumFromName<K>(text)) return *value;
        return static_cast<K>(JsonKeyFromText<std::underlying_type_t<K>>(text));
    } else {
        static_assert(JsonInteger<K>, "Dictionary keys are strings, whole numbers or named enums");
        K value{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size()) {
            throw JsonError("Not a dictionary key of this type: \"" + text + "\"");
        }
        return value;
    }
}

} // namespace Engine
