#pragma once
#include "GamePlay/Modificator/OneTickModificator.h"

namespace GamePlay::Entities::Character {
class Move;
}

namespace GamePlay::Entities::Character::Modificator::Successors {

// Speeds the character up by the strongest impact, in per cent of its standard speed.
class FasterModificator : public GamePlay::Modificator::OneTickModificator {
public:
    explicit FasterModificator(Character::Move& move) : _move(move) {}

protected:
    void ChangeStat(bool isActivate, float value) override;

private:
    Character::Move& _move;
};

} // namespace GamePlay::Entities::Character::Modificator::Successors
