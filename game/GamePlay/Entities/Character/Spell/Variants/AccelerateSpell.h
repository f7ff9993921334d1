#pragma once
#include "GamePlay/Entities/Character/Spell/ToggleSpell.h"

namespace GamePlay::Entities::Character::Spell::Variants {

// Speeds the character up by a share of its standard speed while on, with the wind blowing.
class AccelerateSpell : public ToggleSpell {
public:
    float AccelerationPercent() const { return _accelerationPercent; }

    void ActivateSpell() override;
    void InactivateSpell() override;

protected:
    void Start() override;

private:
    float _accelerationPercent = 25;
};

} // namespace GamePlay::Entities::Character::Spell::Variants
