#pragma once
#include "GamePlay/Modificator/CycleModificator.h"

namespace GamePlay::Entities::Enemies::Skill {
class Activity;
}

namespace GamePlay::Entities::Enemies::Modificator {

// Disables an obstacle for the current time: the inactive look and layer, then the active ones
// again, and then the impact withdraws itself, handing over to one recorded meanwhile.
class DeactivateModificator : public GamePlay::Modificator::CycleModificator {
public:
    DeactivateModificator(Skill::Activity& activity, Services::Coroutines::ICoroutineServices& coroutineServices,
                          const Engine::Object* anchor)
        : CycleModificator(coroutineServices, anchor), _activity(activity) {}

protected:
    void ChangeStat(bool isActivate, float time, float value) override;
    // Back to the active look and layer, when this effect disabled the obstacle.
    void Undo() override;

private:
    static Engine::Routine DisableRoutine(std::shared_ptr<CycleModificator> self, DeactivateModificator& effect,
                                          float time, float value);

    Skill::Activity& _activity;
    bool _isDisabled = false;
};

} // namespace GamePlay::Entities::Enemies::Modificator
