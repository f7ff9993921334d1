#pragma once
#include "GamePlay/Modificator/OneTickModificator.h"

namespace GamePlay::Entities::Character {
class Move;
}

namespace GamePlay::Entities::Character::Modificator::Successors {

// Slows the character down by the strongest impact, in per cent of its standard speed.
class SlowerModificator : public GamePlay::Modificator::OneTickModificator {
public:
    explicit SlowerModificator(Character::Move& move) : _move(move) {}

protected:
    void ChangeStat(bool isActivate, float value) override;

private:
    Character::Move& _move;
};

} // namespace GamePlay::Entities::Character::Modificator::Successors
