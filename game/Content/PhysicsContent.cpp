/*
 * Turns the physics JSON into engine settings and refuses data that the game's code could not work
 * with. Load runs Parse for the shape of the data, then CheckGameLayers for the names, numbers and
 * ignored pairs the code depends on. Both report trouble by throwing JsonError inside the reader's
 * callback, so Install hands nothing to the engine unless both have passed. Within Parse the layer
 * table is filled before the pairs are read, because the pairs are looked up in it by name.
 */
#include "Content/PhysicsContent.h"

#include "Content/ContentFiles.h"
#include "Content/EnemyContent.h"
#include "Content/ProjectileContent.h"
#include "Content/RoomContent.h"
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Entities/Character/Move.h"
#include "GamePlay/Entities/Enemies/Skill/Activity.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"

#include "engine/Json/JsonFields.h"
#include "engine/Physics/Physics.h"

#include <string>
#include <utility>

namespace Content {

namespace {

using Engine::Json;
using Engine::JsonError;

// Both lists are required: without the ignored pairs every trigger would touch every wall.
const Json& ArrayMember(const Json& object, std::string_view name) {
    const Json& member = Engine::JsonFields::Required(object, name);
    if (!member.is_array()) throw JsonError(std::string(name) + ": not a list");
    return member;
}

// Searches the table Parse has filled so far, so it must not be called before the whole "Layers"
// list has been read.
int LayerNamed(const Engine::PhysicsSettings& settings, const Json& value) {
    std::string name;
    Engine::FromJson(value, name);
    for (int layer = 0; layer < Engine::PhysicsSettings::LAYER_COUNT; ++layer) {
        // Unnamed layers hold an empty string, so an empty name in the data would match the first
        // free slot. The emptiness test sends it to the throw instead.
        if (!name.empty() && settings.LayerNames[static_cast<size_t>(layer)] == name) return layer;
    }
    throw JsonError("IgnoredCollisions: no layer is named " + name);
}

// Every layer the game's code moves objects to or tests them against, by the names the code uses.
constexpr const char* GAME_LAYERS[] = {
    GamePlay::Entities::Character::Move::WALL_LAYER,
    GamePlay::Map::Rooms::Components::SafeDoor::LOCKED_LAYER,
    GamePlay::Map::Rooms::Components::SafeDoor::UNLOCKED_LAYER,
    GamePlay::Entities::Character::CharacterControl::IMMORTALITY_LAYER,
    GamePlay::Entities::Enemies::Skill::Activity::ACTIVE_LAYER_NAME,
    GamePlay::Entities::Enemies::Skill::Activity::INACTIVE_LAYER_NAME,
    RoomContent::ENEMY_BORDER_LAYER,
    RoomContent::ROOM_VOLUME_LAYER,
    EnemyContent::SENSE_LAYER,
    ProjectileContent::LAYER,
};

} // namespace

void PhysicsContent::Install() { Engine::Physics::Install(Load(ContentFiles::Path(PHYSICS_CONFIG_FILE))); }

Engine::PhysicsSettings PhysicsContent::Load(const std::filesystem::path& file) {
    return ContentFiles::Read(file, [](const Json& json) {
        Engine::PhysicsSettings settings = Parse(json);
        CheckGameLayers(settings);
        return settings;
    });
}

Engine::PhysicsSettings PhysicsContent::Parse(const Json& json) {
    Engine::PhysicsSettings settings;
    for (const Json& entry : ArrayMember(json, "Layers")) {
        // Declared outside the lambda because the slot is filled after Within returns. The -1 is
        // never used as an index: a false result from ReadInteger throws first.
        int layer = -1;
        std::string name;
        Engine::JsonFields::Within("Layers", [&] {
            Engine::JsonFields::Read(entry, "Name", name);
            if (name.empty()) throw JsonError("a layer needs its Name");
            if (!Engine::JsonFields::ReadInteger(entry, "Layer", layer, 0, Engine::PhysicsSettings::LAYER_COUNT - 1)) {
                throw JsonError(name + " has no layer between 0 and 31");
            }
        });
        auto& slot = settings.LayerNames[static_cast<size_t>(layer)];
        // An occupied slot is recognised by its non-empty name, which works only because empty
        // names were refused above.
        if (!slot.empty()) throw JsonError("Layers: layer " + std::to_string(layer) + " is named twice");
        slot = name;
    }
    for (const Json& pair : ArrayMember(json, "IgnoredCollisions")) {
        if (!pair.is_array() || pair.size() != 2) throw JsonError("IgnoredCollisions: a pair is two layer names");
        // The pair keeps the order of the file and is not mirrored, so whoever searches the list
        // must compare both ways round, as CheckGameLayers does.
        settings.IgnoredLayerPairs.emplace_back(LayerNamed(settings, pair[0]), LayerNamed(settings, pair[1]));
    }
    return settings;
}

void PhysicsContent::CheckGameLayers(const Engine::PhysicsSettings& settings) {
    auto layerOf = [&](const char* name) {
        for (int layer = 0; layer < Engine::PhysicsSettings::LAYER_COUNT; ++layer) {
            if (settings.LayerNames[static_cast<size_t>(layer)] == name) return layer;
        }
        throw JsonError(std::string("Layers: the game needs a layer named ") + name);
    };
    // Called only for the throw on a missing name; the numbers are dropped, since most of these
    // layers may sit anywhere in the table.
    for (const char* name : GAME_LAYERS) layerOf(name);
    // The obstacles are moved between these two by number as well as by name.
    using GamePlay::Entities::Enemies::Skill::Activity;
    // A name at the wrong number passes the loop above and is caught here: with a constant of 8,
    // the same name placed at layer 10 throws.
    for (auto [name, number] : {std::pair{Activity::ACTIVE_LAYER_NAME, Activity::ACTIVE_LAYER_ID},
                                std::pair{Activity::INACTIVE_LAYER_NAME, Activity::INACTIVE_LAYER_ID}}) {
        if (layerOf(name) != number) {
            throw JsonError(std::string("Layers: ") + name + " must be layer " + std::to_string(number));
        }
    }
    // Nothing hurts the character while it is immortal.
    const int immortal = layerOf(GamePlay::Entities::Character::CharacterControl::IMMORTALITY_LAYER);
    for (const char* obstacle : {Activity::ACTIVE_LAYER_NAME, Activity::INACTIVE_LAYER_NAME}) {
        const int other = layerOf(obstacle);
        bool ignored = false;
        // Either order counts: with the immortal layer at 7 and the obstacle at 8, both {7, 8} and
        // {8, 7} satisfy it. Each obstacle layer needs its own pair.
        for (auto [a, b] : settings.IgnoredLayerPairs) ignored = ignored || (a == immortal && b == other) || (a == other && b == immortal);
        if (!ignored) {
            throw JsonError(std::string("IgnoredCollisions: ") + GamePlay::Entities::Character::CharacterControl::IMMORTALITY_LAYER +
                            " must not touch " + obstacle);
        }
    }
}

} // namespace Content
