#pragma once
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Standards {

// The stopper: the ranges of its moving and standing spans.
class StopperEnemyConfig : public Configs::BaseEnemyConfig {
public:
    StopperEnemyConfig() : Configs::BaseEnemyConfig(EnemyType::Stopper) {}

    /// Range of the moving spans, seconds.
    glm::vec2 MoveTime() const { return _moveTime; }
    /// Range of the standing spans, seconds.
    glm::vec2 StopTime() const { return _stopTime; }

protected:
    void ReadFields(const Engine::Json& json) override {
        Configs::BaseEnemyConfig::ReadFields(json);
        ReadVector(json, "MoveTime", _moveTime);
        ReadVector(json, "StopTime", _stopTime);
    }

private:
    glm::vec2 _moveTime{0.0f};
    glm::vec2 _stopTime{0.0f};
};

} // namespace GamePlay::Entities::Enemies::Configs::Standards
