/*
 * Converts one spell's progress record to and from JSON, with both directions using the same three
 * keys, which must stay in step for saved progress to be read back.
 */
#include "GamePlay/Entities/Character/Spell/Data/SpellData.h"

#include "engine/Json/JsonFields.h"

namespace GamePlay::Entities::Character::Spell::Data {

void ToJson(Engine::Json& json, const SpellData& data) {
    Engine::JsonFields::Write(json, "Type", data.Type);
    Engine::JsonFields::Write(json, "IsUnlocked", data.IsUnlocked);
    Engine::JsonFields::Write(json, "Level", data.Level);
}

void FromJson(const Engine::Json& json, SpellData& data) {
    // Filled apart from the target, so no old value of the target shows through for an absent
    // member.
    SpellData read;
    Engine::JsonFields::Read(json, "Type", read.Type);
    Engine::JsonFields::Read(json, "IsUnlocked", read.IsUnlocked);
    Engine::JsonFields::Read(json, "Level", read.Level);
    data = read;
}

} // namespace GamePlay::Entities::Character::Spell::Data
