/*
 * Converts one theme's ownership entry to and from its saved JSON form.
 */
#include "GamePlay/Map/Environment/Data/EnvironmentData.h"

#include "engine/Json/JsonFields.h"

namespace GamePlay::Map::Environment::Data {

void ToJson(Engine::Json& json, const EnvironmentData& data) {
    Engine::JsonFields::Write(json, "Type", data.Type);
    Engine::JsonFields::Write(json, "IsUnlocked", data.IsUnlocked);
}

void FromJson(const Engine::Json& json, EnvironmentData& data) {
    // Reads into a fresh entry, so a missing member resets to its default instead of keeping the
    // old value of `data`.
    EnvironmentData read;
    Engine::JsonFields::Read(json, "Type", read.Type);
    Engine::JsonFields::Read(json, "IsUnlocked", read.IsUnlocked);
    data = read;
}

} // namespace GamePlay::Map::Environment::Data
