/*
 * Converts the plain, non-template types: each FromJson checks the JSON kind first, then assigns,
 * so a mismatch throws JsonError and leaves the target unchanged.
 */
#include "engine/Json/JsonConversions.h"

namespace Engine {

void ToJson(Json& json, bool value) { json = value; }

void FromJson(const Json& json, bool& value) {
    // Checked before get, which would throw the library's own exception type that handlers of
    // JsonError do not catch.
    if (!json.is_boolean()) throw JsonError("Expected true or false, found " + std::string(json.type_name()));
    value = json.get<bool>();
}

void ToJson(Json& json, const std::string& value) { json = value; }

// Without this a string literal would pick the bool overload.
void ToJson(Json& json, const char* value) { json = std::string(value); }

void FromJson(const Json& json, std::string& value) {
    if (!json.is_string()) throw JsonError("Expected a string, found " + std::string(json.type_name()));
    value = json.get<std::string>();
}

void ToJson(Json& json, const TimePoint& value) { json = DateTimeText::Format(value); }

void FromJson(const Json& json, TimePoint& value) {
    if (!json.is_string()) throw JsonError("Expected a date-time string, found " + std::string(json.type_name()));
    value = DateTimeText::Parse(json.get_ref<const std::string&>());
}

} // namespace Engine
