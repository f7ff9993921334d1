#pragma once
#include "GamePlay/Map/Environment/Data/EnvironmentConfig.h"
#include "GamePlay/Map/Environment/Data/EnvironmentType.h"

#include "engine/Json/Json.h"

#include <filesystem>

namespace Content {

// The look of the eight environment themes, each read from its own data file,
// content/themes/<type name>.json: a palette of materials, two floor textures drawn from
// recipes, the sky, the wall, the doors and the safe rooms' force field, the side and edge
// patterns with their prop points, and the props by kind, all made of primitive parts. A theme
// is data: this reader and the shared builders (PropBuilder, TextureArt) serve all eight.
//
// Patterns are laid out for the room's anchors: a side pattern runs along x over the room's
// length, with +z pointing away from the corridor (the left anchor's own axes; the right anchor
// is turned half round to face away too); a start edge grows toward -x behind the start room,
// an end edge toward +x beyond the end room. Points hold tall props only on the far (left) side:
// the corridor's near side, toward the camera, takes "RightWall" props, which stay low.
class ThemeContent {
public:
    static constexpr const char* FOLDER = "themes";
    // Under a pattern's root: the ground plate that takes the theme's terrain material, and the
    // folder of its prop points.
    static constexpr const char* GROUND = "Ground";
    static constexpr const char* POINTS = "Points";
    // Under a door's root: the parts that stand still while the gate sinks.
    static constexpr const char* DOOR_FRAME = "Frame";
    // A floor texture repeats once per this many units, on the rooms and on the patterns alike.
    static constexpr float FLOOR_REPEAT = 15.0f;

    // The theme's file, relative to the content folder: "themes/Forest.json".
    static std::filesystem::path FileOf(GamePlay::Map::Environment::Data::EnvironmentType type);

    // Reads the file of `config.Type` and sets the theme's look on `config`: MainFloor,
    // TerrainFloor, SkyboxMaterial, Wall, StartDoor, EndDoor, SafeRoomDoor, the pattern
    // collection and the prop lists. Type, prices and icon are left as they are.
    // @warning Throws ContentError naming the file and the key of what does not fit; `config` is
    // left unchanged then.
    static void Dress(GamePlay::Map::Environment::Data::EnvironmentConfig& config);

    // The same from JSON already read.
    // @warning Throws Engine::JsonError naming the key of what does not fit; `config` is left
    // unchanged then.
    static void Parse(const Engine::Json& json, GamePlay::Map::Environment::Data::EnvironmentConfig& config);
};

} // namespace Content
