#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/FieldEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Fields {

// The vampire: how often its aura bites the character's mana, and how much each bite takes.
class ManaEaterEnemyConfig : public FieldEnemyConfig {
public:
    ManaEaterEnemyConfig() : FieldEnemyConfig(EnemyType::ManaEater) {}

    /// Range of the interval between bites, seconds.
    glm::vec2 TimeToManaEat() const { return _timeToManaEat; }
    /// Range of the mana taken per bite.
    glm::vec2 ManaEatValue() const { return _manaEatValue; }

protected:
    void ReadFields(const Engine::Json& json) override {
        FieldEnemyConfig::ReadFields(json);
        ReadVector(json, "TimeToManaEat", _timeToManaEat);
        ReadVector(json, "ManaEatValue", _manaEatValue);
    }

private:
    glm::vec2 _timeToManaEat{0.3f, 0.6f};
    glm::vec2 _manaEatValue{1.0f, 3.0f};
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields
