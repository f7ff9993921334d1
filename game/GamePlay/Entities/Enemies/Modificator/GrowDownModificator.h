#pragma once
#include "GamePlay/Modificator/CycleModificator.h"

namespace GamePlay::Entities::Enemies::Skill {
class Size;
}

namespace GamePlay::Entities::Enemies::Modificator {

// Shrinks an obstacle by the current value, in per cent of its start scale, for the current
// time; then restores the start scale and the impact withdraws itself, handing over to one
// recorded meanwhile. A shrink that takes over from one still in effect starts from the start
// scale, so shrinks never add up.
class GrowDownModificator : public GamePlay::Modificator::CycleModificator {
public:
    GrowDownModificator(Skill::Size& size, Services::Coroutines::ICoroutineServices& coroutineServices,
                        const Engine::Object* anchor)
        : CycleModificator(coroutineServices, anchor), _size(size) {}

    // Whether a shrink of this effect is in effect on the size.
    bool IsShrunk() const { return _isShrunk; }

protected:
    void ChangeStat(bool isActivate, float time, float value) override;
    // Back to the start scale, when a shrink is in effect.
    void Undo() override;

private:
    static Engine::Routine ShrinkRoutine(std::shared_ptr<CycleModificator> self, GrowDownModificator& effect,
                                         float time, float value);

    Skill::Size& _size;
    bool _isShrunk = false;
};

} // namespace GamePlay::Entities::Enemies::Modificator
