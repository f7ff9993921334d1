#pragma once
#include "engine/Core/FrameSystem.h"
#include "engine/Core/Guard.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Engine {

// The systems of a frame loop, one list per phase, in the order they joined. The application
// keeps one; a system leaves it when it is removed or destroyed, whichever comes first.
class FrameSystems {
public:
    FrameSystems() = default;
    /// Lets every system go: they outlive the loop without touching it again.
    ~FrameSystems();
    FrameSystems(const FrameSystems&) = delete;
    FrameSystems& operator=(const FrameSystems&) = delete;

    /// Joins `system` for `phases`; systems of one phase run in the order they joined. A system
    /// joined during a phase runs from the next one. A system in another loop leaves that one.
    /// @warning Joining twice makes its hooks run twice.
    void Add(IFrameSystem& system, FramePhases phases);
    /// Takes a system out of every phase; safe from inside any hook.
    void Remove(IFrameSystem& system);
    /// Whether the system takes part in `phase`.
    bool Has(const IFrameSystem& system, FramePhase phase) const;

    /// Calls `hook(system)` on each system of `phase`, each inside the exception guard.
    /// @warning A hook may add or remove systems (one added waits for the next pass), but must
    /// not run the same loop's phases from inside.
    template <typename Hook>
    void Run(FramePhase phase, Hook hook) {
        SystemList& systems = _systems[static_cast<std::size_t>(phase)];
        // Indexed, not iterated: a hook may add or remove systems.
        const std::size_t count = systems.size();
        ++_runningPhases;
        for (std::size_t i = 0; i < count && i < systems.size(); ++i) {
            if (IFrameSystem* system = systems[i]) Contain("frame system", [&] { hook(*system); });
        }
        if (--_runningPhases == 0) CompactAfterPass();
    }

private:
    using SystemList = std::vector<IFrameSystem*>;
    void CompactAfterPass();

    // One list per phase; a removed system leaves a null until the phase's pass is over.
    std::array<SystemList, FRAME_PHASE_COUNT> _systems;
    int _runningPhases = 0;
};

} // namespace Engine
