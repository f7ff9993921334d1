#pragma once
#include "GamePlay/Modificator/OneTickModificator.h"

namespace GamePlay::Entities::Enemies::Skill {
class Size;
}

namespace GamePlay::Entities::Character::Modificator::Successors {

// Enlarges the character by the strongest impact, in per cent of its start scale.
class GrowUpModificator : public GamePlay::Modificator::OneTickModificator {
public:
    explicit GrowUpModificator(Enemies::Skill::Size& size) : _size(size) {}

protected:
    // Growing sets start scale x (1 + value / 100); undoing takes start scale x value / 100
    // off the current scale.
    void ChangeStat(bool isActivate, float value) override;

private:
    Enemies::Skill::Size& _size;
};

} // namespace GamePlay::Entities::Character::Modificator::Successors
