#include "engine/Json/JsonFields.h"

#include "engine/Json/NameMatch.h"

namespace Engine {

const Json* JsonFields::Find(const Json& object, std::string_view name) {
    if (!object.is_object()) throw JsonError("Expected an object, found " + std::string(object.type_name()));
    auto exact = object.find(std::string(name));
    if (exact != object.end()) return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (EqualsIgnoringCase(it.key(), name)) return &*it;
    }
    return nullptr;
}

} // namespace Engine
