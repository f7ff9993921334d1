#pragma once
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Standards {

// The ghost: how long it shows and how long it stays see-through and harmless.
class SometimesEnemyConfig : public Configs::BaseEnemyConfig {
public:
    SometimesEnemyConfig() : Configs::BaseEnemyConfig(EnemyType::Sometimes) {}

    /// Range of the visible spans, seconds.
    glm::vec2 RangeActivityTime() const { return _rangeActivityTime; }
    /// Range of the invisible spans, seconds.
    glm::vec2 RangeInactivityTime() const { return _rangeInactivityTime; }

protected:
    void ReadFields(const Engine::Json& json) override {
        Configs::BaseEnemyConfig::ReadFields(json);
        ReadVector(json, "RangeActivityTime", _rangeActivityTime);
        ReadVector(json, "RangeInactivityTime", _rangeInactivityTime);
    }

private:
    glm::vec2 _rangeActivityTime{4.0f, 5.0f};
    glm::vec2 _rangeInactivityTime{4.0f, 5.0f};
};

} // namespace GamePlay::Entities::Enemies::Configs::Standards
