#pragma once
#include "GamePlay/Modificator/BaseModificator.h"

#include "engine/Routines/Routine.h"
#include "engine/Core/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Services::Coroutines {
class ICoroutineServices;
}

namespace GamePlay::Modificator {

// An effect run by a frame-stepped routine on the shared runner with a time and a value. Impacts
// are recorded side by side (times and values, in arrival order); the current one runs, and a
// routine that ends its span withdraws its own impact, which hands over to the next one.
//
// The routine keeps its effect alive, so an effect whose registry was replaced still runs to its
// end. It is anchored to the owner's object: once that object is gone the routine ends without
// another step.
class CycleModificator : public BaseModificator, public std::enable_shared_from_this<CycleModificator> {
public:
    // `anchor` is the object the effect works on; null runs the routine unanchored.
    CycleModificator(Services::Coroutines::ICoroutineServices& coroutineServices, const Engine::Object* anchor);
    ~CycleModificator() override = default;

    const std::vector<float>& AllCycleValue() const { return _allCycleValue; }
    const std::vector<float>& AllCycleTime() const { return _allCycleTime; }
    // The time applied now; 0 while nothing is applied.
    float ModificationTime() const { return _modificationTime; }
    bool IsRunning() const { return static_cast<bool>(_routine); }

    // Records the impact; it becomes current when its value is stronger or its time differs from
    // the current time (an impact equal in both is only recorded).
    void AddImpact(float time, float value);
    // The same for an impact of a volley (the projectiles of one fan, numbered from 1): only the
    // volley's first impact on this effect is recorded, so that a fan hitting one owner with
    // several of its projectiles counts as one hit. Volley 0 is no volley: always recorded.
    void AddImpact(float time, float value, std::uint64_t volley);
    // Forgets the first recorded value and, separately, the first recorded time equal to these
    // (nothing when neither was recorded); when either matched the current impact, stops it and
    // runs the largest value left with the largest time left. Values left without any time are
    // logged and not applied.
    void RemoveImpact(float time, float value);

    void Stop() override { StopCycle(); }
    // Ends the current impact at once, undoing it as the end of its span would, and forgets
    // every recorded impact: nothing takes over.
    void End();

protected:
    // Starts (isActivate) or stops the effect's routine.
    virtual void ChangeStat(bool isActivate, float time, float value) = 0;
    // Undoes what the running span did to the owner, as its end does; nothing when none did.
    virtual void Undo() {}

    // Ends the running routine where it stands (nothing when none runs).
    void StopCycle();
    // Runs `routine` on the shared runner as this effect's routine; the previous one must have
    // been stopped.
    void StartCycle(Engine::Routine routine);
    // This effect, shared, for a routine to hold on to; null when it was not made shared.
    std::shared_ptr<CycleModificator> KeepAlive() { return weak_from_this().lock(); }

private:
    Services::Coroutines::ICoroutineServices& _coroutineServices;
    Engine::ObjectRef<const Engine::Object> _anchor;
    bool _isAnchored = false;
    Engine::RoutineHandle _routine;
    std::vector<float> _allCycleValue;
    std::vector<float> _allCycleTime;
    float _modificationTime = 0;
    std::uint64_t _lastVolley = 0;
};

} // namespace GamePlay::Modificator
