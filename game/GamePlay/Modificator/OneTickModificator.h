#pragma once
#include "GamePlay/Modificator/BaseModificator.h"

#include <cstddef>
#include <vector>

namespace GamePlay::Modificator {

// An effect held for as long as impacts are present, applying the strongest of them. Every
// impact is recorded in arrival order (the same value twice counts twice), so that withdrawing
// the applied one falls back to the strongest that is left.
class OneTickModificator : public BaseModificator {
public:
    // Room for the impacts of the auras a character meets at once, made with the character
    // rather than at its first aura in the middle of a run.
    static constexpr std::size_t RESERVED_IMPACTS = 16;

    OneTickModificator() { _allPercent.reserve(RESERVED_IMPACTS); }

    const std::vector<float>& AllPercent() const { return _allPercent; }

    // Records the impact; applies it when it is stronger than the one applied now (a stronger
    // impact replaces the applied one without undoing it first).
    void AddImpact(float value);
    // Forgets the first recorded impact of that value (nothing when there is none); when it was
    // the applied one, undoes it and applies the strongest positive impact left.
    void RemoveImpact(float value);

protected:
    // Applies `value` (isActivate) or undoes it.
    virtual void ChangeStat(bool isActivate, float value) = 0;

private:
    std::vector<float> _allPercent;
};

} // namespace GamePlay::Modificator
