/*
 * Reads JSON number arrays of a fixed length into glm vectors, refusing a wrong length or a number
 * out of range. One template does the work for both lengths; Vec2 and Vec3 first look up a
 * required member, while ColourValue is given the array itself.
 */
#include "Content/ThemeJson.h"

namespace Content {

namespace {
template <int N>
glm::vec<N, float> Numbers(const Engine::Json& json, std::string_view key, float min, float max) {
    // The length is settled first, so the indexing below stays inside the array.
    if (!json.is_array() || json.size() != N) {
        throw Engine::JsonError(std::string(key) + ": expected " + std::to_string(N) + " numbers");
    }
    glm::vec<N, float> value{};
    for (int i = 0; i < N; ++i) {
        value[i] = Engine::JsonFields::Within(ThemeJson::At(key, static_cast<std::size_t>(i)),
                                              [&] { return Engine::JsonFields::Number(json[i], min, max); });
    }
    return value;
}
} // namespace

glm::vec3 ThemeJson::Vec3(const Engine::Json& object, std::string_view name, float min, float max) {
    return Numbers<3>(Engine::JsonFields::Required(object, name), name, min, max);
}

glm::vec2 ThemeJson::Vec2(const Engine::Json& object, std::string_view name, float min, float max) {
    return Numbers<2>(Engine::JsonFields::Required(object, name), name, min, max);
}

glm::vec3 ThemeJson::ColourValue(const Engine::Json& value, std::string_view key) { return Numbers<3>(value, key, 0.0f, 1.0f); }

} // namespace Content
