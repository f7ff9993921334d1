#pragma once
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Skill/GrowUpDown.h"

#include <memory>

namespace GamePlay::Entities::Enemies::Variants::Standards {

// The metamorph: grows and shrinks by the config of the instance's first spawn, on the shared
// runner, until the enemy is destroyed.
class GrowUpDownEnemy : public Enemy {
public:
    /// The running cycle; null before the first start or with a config of another type.
    const Skill::GrowUpDown* GrowUpDown() const { return _growUpDown.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Skill::GrowUpDown> _growUpDown;
};

} // namespace GamePlay::Entities::Enemies::Variants::Standards
