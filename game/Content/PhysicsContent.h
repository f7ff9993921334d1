#pragma once
#include "engine/Json/Json.h"
#include "engine/Physics/PhysicsSettings.h"

#include <filesystem>

namespace Content {

// The game's physics configuration: content/config/physics.json names the layers (walls, open
// bounders, the immortal character, active and inactive obstacles) and lists the layer pairs
// that never touch. Installed once at start-up, before any scene is loaded.
class PhysicsContent {
public:
    static constexpr const char* PHYSICS_CONFIG_FILE = "config/physics.json";

    // Reads the data file and installs it into the engine.
    static void Install();
    // Reads the data file and checks it for the game's layers (CheckGameLayers).
    // @warning Throws ContentError naming the file and the key when it cannot be read or does not fit.
    static Engine::PhysicsSettings Load(const std::filesystem::path& file);
    // Throws Engine::JsonError when the data does not fit: a list missing, a layer outside 0..31 or
    // without a name, a layer named twice, a pair naming an unknown layer.
    static Engine::PhysicsSettings Parse(const Engine::Json& json);
    // Throws Engine::JsonError when a layer the game's code uses is not named (or the obstacles'
    // are not layers 8 and 9), or when the immortal character can still touch an obstacle.
    static void CheckGameLayers(const Engine::PhysicsSettings& settings);
};

} // namespace Content
