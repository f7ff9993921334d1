#pragma once
#include "engine/Json/JsonFields.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace Content {

// The few value shapes the theme files are written in, each refused with an Engine::JsonError
// that names the key: "Size[1]: -2 is below 0.001".
struct ThemeJson {
    // The member "[x, y, z]", each finite and within [min, max].
    static glm::vec3 Vec3(const Engine::Json& object, std::string_view name, float min = -1000.0f, float max = 1000.0f);
    // The member "[x, y]", each finite and within [min, max].
    static glm::vec2 Vec2(const Engine::Json& object, std::string_view name, float min = -1000.0f, float max = 1000.0f);
    // The member "[r, g, b]" in 0..1.
    static glm::vec3 Colour(const Engine::Json& object, std::string_view name) { return Vec3(object, name, 0.0f, 1.0f); }
    // "[r, g, b]" in 0..1, the value itself, refused under `key`.
    static glm::vec3 ColourValue(const Engine::Json& value, std::string_view key);
    // "<name>[<index>]", the key of an array's item.
    static std::string At(std::string_view name, std::size_t index) {
        return std::string(name) + "[" + std::to_string(index) + "]";
    }

    // Reads each item of the array member `name`, naming the item in what it refuses; a missing
    // member is refused as "<name>: missing" unless `optional`.
    template <typename Read>
    static void ForEach(const Engine::Json& object, std::string_view name, Read read, bool optional = false) {
        const Engine::Json* items = Engine::JsonFields::Find(object, name);
        if (!items && optional) return;
        if (!items) throw Engine::JsonError(std::string(name) + ": missing");
        if (!items->is_array()) throw Engine::JsonError(std::string(name) + ": expected an array");
        for (std::size_t i = 0; i < items->size(); ++i) {
            Engine::JsonFields::Within(At(name, i), [&] { read((*items)[i]); });
        }
    }
};

} // namespace Content
