#pragma once
#include "GamePlay/Map/Environment/Data/EnvironmentType.h"
#include "GamePlay/Map/Environment/EnvironmentObjects.h"
#include "GamePlay/Map/Environment/EnvironmentPatternCollection.h"
#include "Services/Currency/CurrencyType.h"

#include "engine/Render/Material.h"
#include "engine/Render/Sky.h"
#include "engine/Scene/Template.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GamePlay::Map::Environment::Data {

// One environment theme: how the rooms of a battle look, the sky above them, and what the theme
// costs in the shop and weighs in a chest draw.
class EnvironmentConfig {
public:
    EnvironmentType Type = EnvironmentType::None;
    // Side and edge patterns.
    Map::Environment::EnvironmentPatternCollection EnvironmentPatternCollection;
    // The battle scene's sky.
    Engine::SkyGradient SkyboxMaterial;
    // Name of the theme's icon (customization screen, chest cards).
    std::string Sprite;
    // The preview shown on the customization screen.
    Engine::Template Example;
    // The price, also what a duplicate chest draw pays back.
    Services::Currency::CurrencyType CostType = Services::Currency::CurrencyType::Coin;
    std::int32_t Cost = 0;
    // Weight in a chest draw.
    float RareValue = 0.0f;
    // The rooms' floor; its texture repeat is set per floor renderer.
    std::shared_ptr<Engine::Material> MainFloor;
    // Placed at every wall anchor of a room.
    Engine::Template Wall;
    // The start room's door, the end room's door, and a safe room's force-field doors.
    Engine::Template StartDoor;
    Engine::Template EndDoor;
    Engine::Template SafeRoomDoor;
    // The floor of the side and edge patterns.
    std::shared_ptr<Engine::Material> TerrainFloor;
    // Prop lists by the kind of point they fill.
    std::vector<Map::Environment::EnvironmentObjects> Objects;
};

} // namespace GamePlay::Map::Environment::Data
