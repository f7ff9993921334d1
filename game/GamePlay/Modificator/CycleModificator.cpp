/*
 * Keeps the recorded values and times of a timed effect in two lists and decides which pair is
 * applied. AddImpact and RemoveImpact update the lists and call ChangeStat, through which a
 * derived effect starts or stops its routine with StartCycle and StopCycle. End stops everything,
 * forgets the impacts and undoes the effect.
 */
#include "GamePlay/Modificator/CycleModificator.h"

#include "Services/Coroutines/ICoroutineServices.h"
#include "Services/ValueConstants.h"

#include "engine/Core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace GamePlay::Modificator {

namespace {

bool Near(float a, float b) { return std::abs(a - b) < Services::ValueConstants::EPSILON; }

// Compares exactly, unlike Near, so a withdrawal must pass the very number that was added.
bool EraseFirst(std::vector<float>& values, float value) {
    auto found = std::find(values.begin(), values.end(), value);
    if (found == values.end()) return false;
    values.erase(found);
    return true;
}

float Largest(const std::vector<float>& values) {
    return values.empty() ? 0.0f : *std::max_element(values.begin(), values.end());
}

} // namespace

CycleModificator::CycleModificator(Services::Coroutines::ICoroutineServices& coroutineServices,
                                   const Engine::Object* anchor)
    : _coroutineServices(coroutineServices), _anchor(anchor), _isAnchored(anchor != nullptr) {}

void CycleModificator::AddImpact(float time, float value) {
    _allCycleValue.push_back(value);
    _allCycleTime.push_back(time);
    // With 5 for time 2 running, adding 3 for time 4 takes over although it is weaker, while
    // another 5 for 2 is only recorded. ChangeStat(true) comes without a ChangeStat(false) before
    // it, so a derived effect must stop the running routine itself.
    if (value > _modificationValue || !Near(time, _modificationTime)) {
        _modificationValue = value;
        _modificationTime = time;
        ChangeStat(true, time, value);
    }
}

void CycleModificator::AddImpact(float time, float value, std::uint64_t volley) {
    if (volley != 0) {
        // Only the latest volley number is remembered: 7, 7, 8 records two impacts.
        if (volley == _lastVolley) return;
        _lastVolley = volley;
    }
    AddImpact(time, value);
}

void CycleModificator::RemoveImpact(float time, float value) {
    bool hadValue = EraseFirst(_allCycleValue, value);
    bool hadTime = EraseFirst(_allCycleTime, time);
    if (!hadValue && !hadTime) return;
    if (!Near(value, _modificationValue) && !Near(time, _modificationTime)) return;

    ChangeStat(false, time, value);
    _modificationValue = 0;
    _modificationTime = 0;
    if (_allCycleValue.empty()) return;
    if (_allCycleTime.empty()) {
        // A withdrawal that matched a time but not its value leaves values without times; a span
        // of no length would bite every frame, so nothing takes over.
        Engine::Log::Error(fmt::format("A timed effect holds {} value(s) but no time: none of them is applied",
                                       _allCycleValue.size()));
        return;
    }
    // Each list gives its own largest entry.
    _modificationValue = Largest(_allCycleValue);
    // The two maxima may come from different impacts: 5 for time 1 and 3 for time 2 continue as 5
    // for time 2.
    _modificationTime = Largest(_allCycleTime);
    ChangeStat(true, _modificationTime, _modificationValue);
}

// The routine is stopped before Undo, so it cannot step again and reapply what was undone.
void CycleModificator::End() {
    StopCycle();
    _allCycleValue.clear();
    _allCycleTime.clear();
    _modificationValue = 0;
    _modificationTime = 0;
    Undo();
}

void CycleModificator::StopCycle() {
    Engine::RoutineHandle running = std::exchange(_routine, {});
    _coroutineServices.StopRoutine(running);
}

void CycleModificator::StartCycle(Engine::Routine routine) {
    // Tells an effect made without an anchor from one whose anchor was destroyed, as the reference
    // is null in both cases.
    if (!_isAnchored) {
        _routine = _coroutineServices.StartRoutine(std::move(routine));
        return;
    }
    const Engine::Object* anchor = _anchor.Get();
    if (!anchor) {
        Engine::Log::Warning("A timed effect was not started: the object it works on is gone");
        return;
    }
    _routine = _coroutineServices.StartRoutine(std::move(routine), *anchor);
}

} // namespace GamePlay::Modificator
