/*
 * Looks up record members by name and reads bounded numbers from them. ReadNumber chains the
 * parts: Find locates the member, Number converts and checks it, and Within puts the member's name
 * before any error.
 */
#include "engine/Json/JsonFields.h"

#include "engine/Json/NameMatch.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {

const Json* JsonFields::Find(const Json& object, std::string_view name) {
    if (!object.is_object()) throw JsonError("Expected an object, found " + std::string(object.type_name()));
    auto exact = object.find(std::string(name));
    if (exact != object.end()) return &*exact;
    // Runs only when no exact name exists: in {"name": 1, "Name": 2}, asking for "Name" gives 2,
    // while "NAME" gives 1, the first match.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (EqualsIgnoringCase(it.key(), name)) return &*it;
    }
    return nullptr;
}

} // namespace Engine

namespace Engine {

const Json& JsonFields::Required(const Json& object, std::string_view name) {
    const Json* member = Find(object, name);
    if (member == nullptr) throw JsonError(std::string(name) + ": missing");
    return *member;
}

float JsonFields::Number(const Json& value, float min, float max) {
    float number = 0;
    FromJson(value, number);
    // A number too large for single precision reads as infinite.
    if (!std::isfinite(number)) throw JsonError("a number too large");
    if (number < min) throw JsonError(fmt::format("{} is below {}", number, min));
    if (number > max) throw JsonError(fmt::format("{} is above {}", number, max));
    return number;
}

bool JsonFields::ReadNumber(const Json& object, std::string_view name, float& value, float min, float max) {
    const Json* member = Find(object, name);
    if (member == nullptr) return false;
    // The assignment happens only after Number returns, so a bad member leaves the caller's value
    // untouched.
    value = Within(name, [&] { return Number(*member, min, max); });
    return true;
}

} // namespace Engine
