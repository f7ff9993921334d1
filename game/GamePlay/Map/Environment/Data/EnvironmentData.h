#pragma once
#include "GamePlay/Map/Environment/Data/EnvironmentType.h"

#include "engine/Json/Json.h"

namespace GamePlay::Map::Environment::Data {

// One entry of the saved "Environments" list: whether the player owns a theme.
struct EnvironmentData {
    EnvironmentType Type = EnvironmentType::None;
    bool IsUnlocked = false;

    bool operator==(const EnvironmentData&) const = default;
};

// {"Type": number, "IsUnlocked": bool}, in that order; a member left out reads as a fresh
// entry's value.
void ToJson(Engine::Json& json, const EnvironmentData& data);
void FromJson(const Engine::Json& json, EnvironmentData& data);

} // namespace GamePlay::Map::Environment::Data
