#pragma once
#include "GamePlay/Entities/Character/Modificator/ModificatorType.h"
#include "GamePlay/Modificator/CycleModificator.h"
#include "GamePlay/Modificator/OneTickModificator.h"

#include "engine/Container/Disposable.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Services::Coroutines {
class ICoroutineServices;
}

namespace GamePlay::Modificator {

// One owner's registry of timed effects, one effect per kind. Auras and projectiles add impacts
// by kind and withdraw them later; the effect of that kind decides what is applied.
//
//   control.AddModificatorImpact(ModificatorType::Slow, 60);         // while inside an aura
//   control.RemoveModificatorImpact(ModificatorType::Slow, 60);      // on leaving it
//   control.AddCycleModificatorImpact(ModificatorType::Inactive, 3, 0); // a projectile's hit
//
// A kind the owner has not registered is logged as an error and changes nothing.
class ModificatorControl : public Engine::IDisposable {
public:
    using ModificatorType = Entities::Character::Modificator::ModificatorType;

    explicit ModificatorControl(Services::Coroutines::ICoroutineServices& coroutineServices);
    ~ModificatorControl() override = default;

    // Registers the owner's effects.
    virtual void Initialize() = 0;

    void AddModificatorImpact(ModificatorType type, float value);
    void RemoveModificatorImpact(ModificatorType type, float value);
    void AddCycleModificatorImpact(ModificatorType type, float time, float value);
    // A projectile's hit: the first of its volley on this owner counts (see CycleModificator).
    void AddCycleModificatorImpact(ModificatorType type, float time, float value, std::uint64_t volley);
    void RemoveCycleModificatorImpact(ModificatorType type, float time, float value);
    // Withdraws every impact (one-tick effects in registration order, each in arrival order;
    // then every cycle effect from its last impact to its first), then builds fresh effects.
    void Reinitialize();
    // Ends the routines of the registered effects where they stand; the owner calls it when it
    // is destroyed. The registry stays usable.
    void Dispose() override;
    // Ends every cycle effect at once, undone as the end of its span would undo it, and forgets
    // their impacts; one-tick effects are left as they are.
    void EndCycles();

    Services::Coroutines::ICoroutineServices& CoroutineServices() const { return _coroutineServices; }
    // The registered effect of that kind, or null.
    OneTickModificator* OneTickModification(ModificatorType type) const;
    CycleModificator* CycleModification(ModificatorType type) const;

protected:
    void RegisterOneTick(ModificatorType type, std::shared_ptr<OneTickModificator> modificator);
    void RegisterCycle(ModificatorType type, std::shared_ptr<CycleModificator> modificator);

private:
    OneTickModificator* FindOneTick(ModificatorType type, const char* action) const;
    CycleModificator* FindCycle(ModificatorType type, const char* action) const;

    Services::Coroutines::ICoroutineServices& _coroutineServices;
    // In registration order, which the withdrawal of `Reinitialize` follows.
    std::vector<std::pair<ModificatorType, std::shared_ptr<OneTickModificator>>> _oneTickModification;
    std::vector<std::pair<ModificatorType, std::shared_ptr<CycleModificator>>> _cycleModification;
};

} // namespace GamePlay::Modificator
