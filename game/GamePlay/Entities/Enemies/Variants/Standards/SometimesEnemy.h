#pragma once
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Skill/TurnOffOn.h"

#include <memory>

namespace GamePlay::Entities::Enemies::Variants::Standards {

// The ghost: appears and disappears for spans drawn from the config of the instance's first
// spawn, on the shared runner, until the enemy is destroyed.
class SometimesEnemy : public Enemy {
public:
    /// The running cycle; null before the first start or with a config of another type.
    const Skill::TurnOffOn* TurnOffOn() const { return _turnOffOn.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Skill::TurnOffOn> _turnOffOn;
};

} // namespace GamePlay::Entities::Enemies::Variants::Standards
