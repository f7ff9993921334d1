#pragma once
#include "GamePlay/Map/Environment/Data/EnvironmentConfig.h"
#include "GamePlay/Map/Rooms/RoomType.h"

#include "engine/Render/Material.h"
#include "engine/Scene/Template.h"

#include <memory>

namespace Content {

// The corridor's room templates and the walls and doors of the base theme. A room's floor is its
// size (x along the corridor, z across); its root carries the trigger volume over the floor.
class RoomContent {
public:
    static constexpr float SAFE_LENGTH = 20.0f;
    static constexpr float DANGEROUS_LENGTH = 30.0f;
    static constexpr float START_LENGTH = 20.0f;
    static constexpr float END_LENGTH = 20.0f;
    static constexpr float ROOM_WIDTH = 16.0f;
    static constexpr float WALL_HEIGHT = 3.0f;
    // The corridor's side toward the camera is a stone ledge whose top is flush with the floor:
    // a wall there would hide the character standing at it from the camera above and behind.
    static constexpr float NEAR_LEDGE_DEPTH = 0.5f;
    static constexpr float WALL_THICKNESS = 1.0f;
    static constexpr float FLOOR_THICKNESS = 0.2f;
    // The unseen ends of a dangerous room that only enemies meet.
    static constexpr float ENEMY_BORDER_THICKNESS = 0.5f;
    static constexpr const char* ENEMY_BORDER_LAYER = "EnemyBorder";
    // The layer of the rooms' trigger volumes: triggers that only the character sets off.
    static constexpr const char* ROOM_VOLUME_LAYER = "CharacterTrigger";
    // How far before the end room's far wall its door's trigger stands.
    static constexpr float END_DOOR_INSET = 1.5f;

    // Names of the parts that code and tests reach.
    static constexpr const char* FLOOR = "Floor";
    static constexpr const char* CHECK_POINT = "CheckPoint";
    static constexpr const char* SAFE_FIELD = "Field";
    // Under the field: the part that rises with the lock and sinks with the unlock, and on it the
    // sheet that shows the field.
    static constexpr const char* FIELD_RISE = "Rise";
    static constexpr const char* FIELD_SHEET = "Sheet";
    // The start and end doors' gate, which sinks into the floor as the door opens.
    static constexpr const char* DOOR_GATE = "Gate";
    // How doors open and close ("IsOpen") and force fields lock and unlock ("IsLocked").
    static constexpr const char* DOOR_ANIMATION_FILE = "animation/door.json";
    static constexpr const char* FIELD_ANIMATION_FILE = "animation/force-field.json";

    // Rooms made while the battle scene is installed: enough for the stretch that is streamed
    // around the character.
    static int PoolStartCount(GamePlay::Map::Rooms::RoomType type);
    // The base theme's looks: the rooms' floor and the ground beside them, walls stone, doors
    // wood in iron, the force field see-through (blue while open, red while locked).
    static std::shared_ptr<Engine::Material> FloorMaterial();
    static std::shared_ptr<Engine::Material> TerrainMaterial();
    static std::shared_ptr<Engine::Material> WallMaterial();
    static std::shared_ptr<Engine::Material> DoorMaterial();
    static std::shared_ptr<Engine::Material> DoorIronMaterial();
    static std::shared_ptr<Engine::Material> OpenFieldMaterial();
    static std::shared_ptr<Engine::Material> LockedFieldMaterial();

    static float LengthOf(GamePlay::Map::Rooms::RoomType type);
    static Engine::Template RoomTemplate(GamePlay::Map::Rooms::RoomType type);

    // The base theme: a floor, a solid wall, the start and end doors, the safe rooms' force
    // fields, and bare ground strips beside the rooms and beyond their ends.
    static const GamePlay::Map::Environment::Data::EnvironmentConfig& BaseEnvironment();
    static Engine::Template WallTemplate();
    static Engine::Template StartDoorTemplate();
    static Engine::Template EndDoorTemplate();
    static Engine::Template SafeRoomDoorTemplate();
};

} // namespace Content
