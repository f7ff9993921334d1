#include "Content/PhysicsContent.h"

#include "Content/ContentFiles.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonFields.h"
#include "engine/Physics/Physics.h"

#include <string>

namespace Content {

namespace {

using Engine::Json;
using Engine::JsonError;

const Json& ArrayMember(const Json& object, std::string_view name) {
    static const Json EMPTY = Json::array();
    const Json* member = Engine::JsonFields::Find(object, name);
    if (!member) return EMPTY;
    if (!member->is_array()) throw JsonError(std::string(name) + ": not a list");
    return *member;
}

int LayerNamed(const Engine::PhysicsSettings& settings, const Json& value) {
    std::string name;
    Engine::FromJson(value, name);
    for (int layer = 0; layer < Engine::PhysicsSettings::LAYER_COUNT; ++layer) {
        if (!name.empty() && settings.LayerNames[static_cast<size_t>(layer)] == name) return layer;
    }
    throw JsonError("IgnoredCollisions: no layer is named " + name);
}

} // namespace

void PhysicsContent::Install() { Engine::Physics::Install(Load(ContentFiles::Path(PHYSICS_CONFIG_FILE))); }

Engine::PhysicsSettings PhysicsContent::Load(const std::filesystem::path& file) {
    try {
        return Parse(ContentFiles::ReadJson(file));
    } catch (const std::exception& error) {
        Engine::Log::Error("Physics content " + file.string() + " cannot be read: " + error.what());
        return {};
    }
}

Engine::PhysicsSettings PhysicsContent::Parse(const Json& json) {
    Engine::PhysicsSettings settings;
    for (const Json& entry : ArrayMember(json, "Layers")) {
        int layer = -1;
        std::string name;
        Engine::JsonFields::Read(entry, "Layer", layer);
        Engine::JsonFields::Read(entry, "Name", name);
        if (layer < 0 || layer >= Engine::PhysicsSettings::LAYER_COUNT) {
            throw JsonError("Layers: " + name + " has no layer between 0 and 31");
        }
        auto& slot = settings.LayerNames[static_cast<size_t>(layer)];
        if (!slot.empty()) throw JsonError("Layers: layer " + std::to_string(layer) + " is named twice");
        slot = name;
    }
    for (const Json& pair : ArrayMember(json, "IgnoredCollisions")) {
        if (!pair.is_array() || pair.size() != 2) throw JsonError("IgnoredCollisions: a pair is two layer names");
        settings.IgnoredLayerPairs.emplace_back(LayerNamed(settings, pair[0]), LayerNamed(settings, pair[1]));
    }
    return settings;
}

} // namespace Content
