#pragma once
#include "engine/Json/JsonConversions.h"

#include <limits>
#include <string>
#include <string_view>

namespace Engine {

// The members of a record's JSON object, for a record's ToJson / FromJson (see JsonConversions.h).
class JsonFields {
public:
    /// The member of that name: the exact name, or else the first that matches without regard
    /// to case; null when there is none. Throws JsonError when `object` is not an object.
    /// @warning Walks the members (twice when the exact name is missing), and copies the name:
    /// read a record's members once, not once a frame.
    static const Json* Find(const Json& object, std::string_view name);
    /// The member of that name, found as Find does; throws JsonError naming it when there is none.
    static const Json& Required(const Json& object, std::string_view name);

    /// Writes (or replaces) a member; members keep the order of their first write. A null
    /// `object` becomes an object first.
    template <typename T>
    static void Write(Json& object, std::string_view name, const T& value) {
        if (object.is_null()) object = Json::object();
        Json member;
        ToJson(member, value);
        object[std::string(name)] = std::move(member);
    }

    /// Reads a member into `value`; a missing member leaves it as it was. Returns whether the
    /// member was there; the JsonError of a bad one names the member.
    template <typename T>
    static bool Read(const Json& object, std::string_view name, T& value) {
        const Json* member = Find(object, name);
        if (member == nullptr) return false;
        try {
            FromJson(*member, value);
        } catch (const JsonError& error) {
            throw JsonError(std::string(name) + ": " + error.what());
        }
        return true;
    }

    /// A whole number between `min` and `max` (both included). Every integer read from data goes
    /// through here or through FromJson, never through nlohmann's get<int>(), which is undefined
    /// on 1e30. Throws JsonError on a fraction, a number too large for T, or one out of the range.
    template <JsonInteger T>
    static T Integer(const Json& value, T min = std::numeric_limits<T>::min(), T max = std::numeric_limits<T>::max()) {
        T number{};
        FromJson(value, number);
        if (number < min || number > max) {
            throw JsonError(std::to_string(number) + " is out of range " + std::to_string(min) + " to " +
                            std::to_string(max));
        }
        return number;
    }

    /// A finite number between `min` and `max` (both included); throws JsonError otherwise.
    static float Number(const Json& value, float min = std::numeric_limits<float>::lowest(),
                        float max = std::numeric_limits<float>::max());

    /// A number of an enum's underlying type that names one of its members (see EnumNames);
    /// throws JsonError otherwise.
    template <NamedEnum E>
    static E EnumNumber(const Json& value) {
        const auto number = Integer<std::underlying_type_t<E>>(value);
        if (!EnumToName(static_cast<E>(number))) throw JsonError(std::to_string(number) + " names nothing");
        return static_cast<E>(number);
    }

    /// A string that names one of an enum's members (see EnumNames); throws JsonError
    /// "unknown <what> <name>" otherwise.
    template <NamedEnum E>
    static E EnumName(const Json& value, std::string_view what) {
        std::string name;
        FromJson(value, name);
        const auto member = EnumFromName<E>(name);
        if (!member) throw JsonError("unknown " + std::string(what) + " " + name);
        return *member;
    }

    /// Runs `read` (which returns what it read), prefixing the message of a JsonError it throws
    /// with `key`, so that an error names where in the data it lies: "Records[2]: Parts: ...".
    template <typename Reader>
    static auto Within(std::string_view key, Reader read) {
        try {
            return read();
        } catch (const JsonError& error) {
            throw JsonError(std::string(key) + ": " + error.what());
        }
    }

    /// Reads a whole-number member through Integer; a missing member leaves `value` as it was.
    /// Returns whether the member was there; the error of a bad one names the member.
    template <JsonInteger T>
    static bool ReadInteger(const Json& object, std::string_view name, T& value,
                            T min = std::numeric_limits<T>::min(), T max = std::numeric_limits<T>::max()) {
        const Json* member = Find(object, name);
        if (member == nullptr) return false;
        value = Within(name, [&] { return Integer(*member, min, max); });
        return true;
    }

    /// Reads a number member through Number, as ReadInteger does.
    static bool ReadNumber(const Json& object, std::string_view name, float& value,
                           float min = std::numeric_limits<float>::lowest(),
                           float max = std::numeric_limits<float>::max());

};

} // namespace Engine
