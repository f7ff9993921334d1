/*
 * Keeps the per-phase lists of systems and the back pointer that ties each system to its loop.
 * Either side may be destroyed first: a dying system removes itself through that pointer, and a
 * dying loop clears it so the system won't call back.
 */
#include "engine/Core/FrameSystems.h"

#include <algorithm>

namespace Engine {

IFrameSystem::~IFrameSystem() {
    if (_joined) _joined->Remove(*this);
}

FrameSystems::~FrameSystems() {
    for (SystemList& systems : _systems) {
        for (IFrameSystem* system : systems) {
            if (system) system->_joined = nullptr;
        }
    }
}

void FrameSystems::Add(IFrameSystem& system, FramePhases phases) {
    // Only another loop is left here. Joining the same loop again adds to its lists: Input first
    // and Draw later leaves the system in both.
    if (system._joined && system._joined != this) system._joined->Remove(system);
    system._joined = this;
    for (FramePhase phase : FRAME_PHASE_ORDER) {
        if (phases.Contains(phase)) _systems[static_cast<std::size_t>(phase)].push_back(&system);
    }
}

void FrameSystems::Remove(IFrameSystem& system) {
    if (system._joined == this) system._joined = nullptr;
    for (SystemList& systems : _systems) {
        // While a phase runs its list keeps its places; the pass compacts it when it is over.
        if (_runningPhases > 0) std::replace(systems.begin(), systems.end(), &system, static_cast<IFrameSystem*>(nullptr));
        else std::erase(systems, &system);
    }
}

bool FrameSystems::Has(const IFrameSystem& system, FramePhase phase) const {
    const SystemList& systems = _systems[static_cast<std::size_t>(phase)];
    return std::find(systems.begin(), systems.end(), &system) != systems.end();
}

void FrameSystems::CompactAfterPass() {
    // Clears every list, since a removal during one phase leaves nulls in the others too.
    for (SystemList& systems : _systems) std::erase(systems, nullptr);
}

} // namespace Engine
