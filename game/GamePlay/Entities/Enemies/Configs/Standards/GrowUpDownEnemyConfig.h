#pragma once
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Standards {

// The metamorph: how long a change takes, how much it grows, how long it pauses, and the easing of
// growing and of shrinking.
class GrowUpDownEnemyConfig : public Configs::BaseEnemyConfig {
public:
    GrowUpDownEnemyConfig() : Configs::BaseEnemyConfig(EnemyType::GrowUpDown) {}

    /// Range of one grow or shrink, seconds.
    glm::vec2 Duration() const { return _duration; }
    /// Growth in per cent of the start scale.
    float PercentageIncrease() const { return _percentageIncrease; }
    /// Range of the pauses between changes, seconds.
    glm::vec2 WaitTime() const { return _waitTime; }
    /// Easing of growing.
    const Services::FloatCurve& IncreaseCurve() const { return _increaseCurve; }
    /// Easing of shrinking.
    const Services::FloatCurve& DecreaseCurve() const { return _decreaseCurve; }

protected:
    void ReadFields(const Engine::Json& json) override {
        Configs::BaseEnemyConfig::ReadFields(json);
        ReadVector(json, "Duration", _duration);
        ReadFloat(json, "PercentageIncrease", _percentageIncrease);
        ReadVector(json, "WaitTime", _waitTime);
        ReadCurve(json, "IncreaseCurve", _increaseCurve);
        ReadCurve(json, "DecreaseCurve", _decreaseCurve);
    }

private:
    glm::vec2 _duration{0.0f};
    float _percentageIncrease{50.0f};
    glm::vec2 _waitTime{0.0f};
    Services::FloatCurve _increaseCurve;
    Services::FloatCurve _decreaseCurve;
};

} // namespace GamePlay::Entities::Enemies::Configs::Standards
