/*
 * Holds one owner's timed effects in two registries, one-tick and cycle, each a list of type and
 * effect pairs, and passes impacts on to the effect of the requested type. The Find methods log an
 * error when the type is not registered, and the impact is then dropped. Reinitialize withdraws
 * the recorded impacts, stops and releases the effects and calls Initialize again. EndCycles and
 * Dispose act on the effects but leave them registered.
 */
#include "GamePlay/Modificator/ModificatorControl.h"

#include "engine/Core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace GamePlay::Modificator {

using Entities::Character::Modificator::ModificatorTypeName;

ModificatorControl::ModificatorControl(Services::Coroutines::ICoroutineServices& coroutineServices)
    : _coroutineServices(coroutineServices) {}

void ModificatorControl::AddModificatorImpact(ModificatorType type, float value) {
    if (auto* modificator = FindOneTick(type, "add")) modificator->AddImpact(value);
}

void ModificatorControl::RemoveModificatorImpact(ModificatorType type, float value) {
    if (auto* modificator = FindOneTick(type, "withdraw")) modificator->RemoveImpact(value);
}

void ModificatorControl::AddCycleModificatorImpact(ModificatorType type, float time, float value) {
    if (auto* modificator = FindCycle(type, "add")) modificator->AddImpact(time, value);
}

void ModificatorControl::AddCycleModificatorImpact(ModificatorType type, float time, float value, std::uint64_t volley) {
    if (auto* modificator = FindCycle(type, "add")) modificator->AddImpact(time, value, volley);
}

// Time and value must equal those passed when the impact was added, because the effect finds its
// entries by exact comparison.
void ModificatorControl::RemoveCycleModificatorImpact(ModificatorType type, float time, float value) {
    if (auto* modificator = FindCycle(type, "withdraw")) modificator->RemoveImpact(time, value);
}

void ModificatorControl::Reinitialize() {
    for (auto& [type, modificator] : _oneTickModification) {
        const std::vector<float> values = modificator->AllPercent();
        for (float value : values) modificator->RemoveImpact(value);
    }
    for (auto& [type, modificator] : _cycleModification) {
        // Both lists are copied because the accessors return references to the effect's own lists,
        // which RemoveImpact shrinks during the loop.
        const std::vector<float> values = modificator->AllCycleValue();
        const std::vector<float> times = modificator->AllCycleTime();
        // A withdrawal that matched only a value or only a time leaves the lists uneven; the
        // pairs are then taken as far as both go and the rest is let go with the effect.
        if (values.size() != times.size()) {
            Engine::Log::Warning(fmt::format("Timed effect {} holds {} values but {} times: only whole pairs are withdrawn",
                                             ModificatorTypeName(type), values.size(), times.size()));
        }
        // Walks from the last pair to the first. The test runs before the decrement, so with 3
        // values and 2 times the index takes 1, then 0, and the unsigned counter is not used after
        // it wraps.
        for (size_t index = std::min(values.size(), times.size()); index-- > 0;) {
            modificator->RemoveImpact(times[index], values[index]);
        }
    }
    // Anything a withdrawal restarted is ended before the effects are let go.
    Dispose();
    // The registries are emptied before Initialize because the Register methods refuse a type that
    // is still held. Clearing drops only this object's share, so an effect kept alive elsewhere
    // lives on.
    _oneTickModification.clear();
    _cycleModification.clear();
    Initialize();
}

// Unlike Dispose, this undoes what the cycle effects did to the owner and forgets their impacts;
// one-tick effects are untouched.
void ModificatorControl::EndCycles() {
    for (auto& [type, modificator] : _cycleModification) modificator->End();
}

// Cycle effects stop where they stand: their impacts stay recorded and nothing is undone, so this
// suits an owner that is going away.
void ModificatorControl::Dispose() {
    for (auto& [type, modificator] : _oneTickModification) modificator->Stop();
    for (auto& [type, modificator] : _cycleModification) modificator->Stop();
}

// Returns null without logging, which lets RegisterOneTick use it to test for a duplicate.
OneTickModificator* ModificatorControl::OneTickModification(ModificatorType type) const {
    for (const auto& [registered, modificator] : _oneTickModification) {
        if (registered == type) return modificator.get();
    }
    return nullptr;
}

CycleModificator* ModificatorControl::CycleModification(ModificatorType type) const {
    for (const auto& [registered, modificator] : _cycleModification) {
        if (registered == type) return modificator.get();
    }
    return nullptr;
}

// The first registration of a type wins, and a later or null one is logged and dropped. Only this
// registry is checked, so the same type may also be held as a cycle effect.
void ModificatorControl::RegisterOneTick(ModificatorType type, std::shared_ptr<OneTickModificator> modificator) {
    if (!modificator || OneTickModification(type)) {
        Engine::Log::Error(fmt::format("Timed effect {} registered twice or without an effect", ModificatorTypeName(type)));
        return;
    }
    _oneTickModification.emplace_back(type, std::move(modificator));
}

void ModificatorControl::RegisterCycle(ModificatorType type, std::shared_ptr<CycleModificator> modificator) {
    if (!modificator || CycleModification(type)) {
        Engine::Log::Error(fmt::format("Timed effect {} registered twice or without an effect", ModificatorTypeName(type)));
        return;
    }
    _cycleModification.emplace_back(type, std::move(modificator));
}

// The action is only the verb for the log message, "add" or "withdraw". Callers must still test
// the result for null.
OneTickModificator* ModificatorControl::FindOneTick(ModificatorType type, const char* action) const {
    OneTickModificator* modificator = OneTickModification(type);
    if (!modificator) {
        Engine::Log::Error(fmt::format("Can't {} an impact of {}: this owner has no held timed effect of that type",
                                       action, ModificatorTypeName(type)));
    }
    return modificator;
}

CycleModificator* ModificatorControl::FindCycle(ModificatorType type, const char* action) const {
    CycleModificator* modificator = CycleModification(type);
    if (!modificator) {
        Engine::Log::Error(fmt::format("Can't {} an impact of {}: this owner has no cycle timed effect of that type",
                                       action, ModificatorTypeName(type)));
    }
    return modificator;
}

} // namespace GamePlay::Modificator
