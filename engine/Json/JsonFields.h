#pragma once
#include "engine/Json/JsonConversions.h"

#include <string>
#include <string_view>

namespace Engine {

// The members of a record's JSON object, for a record's ToJson / FromJson (see JsonConversions.h).
class JsonFields {
public:
    // The member of that name: the exact name, or else the first that matches without regard
    // to case; null when there is none. Throws JsonError when `object` is not an object.
    static const Json* Find(const Json& object, std::string_view name);

    // Writes (or replaces) a member; members keep the order of their first write.
    template <typename T>
    static void Write(Json& object, std::string_view name, const T& value) {
        if (object.is_null()) object = Json::object();
        Json member;
        ToJson(member, value);
        object[std::string(name)] = std::move(member);
    }

    // Reads a member into `value`; a missing member leaves it as it was. Returns whether the
    // member was there.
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
};

} // namespace Engine
