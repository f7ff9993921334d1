#pragma once
#include "engine/Routines/Routine.h"
#include "engine/Scene/Object.h"

#include <memory>
#include <vector>

namespace Engine {

class Component;

// Runs every started routine. Each frame, after `Update`, routines whose wait is over take one
// step; end-of-frame waits resume after drawing.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    // `owner` may be null for a routine that belongs to nobody (the runner passes itself).
    // `anchor`, when given, is the liveness flag of the object the routine works on: the routine
    // ends, without taking another step, once that object is gone.
    RoutineHandle Start(Routine routine, Component* owner, std::shared_ptr<LifeFlag> anchor = nullptr);
    // Ends the routine, even from inside itself; stale or empty handles are ignored.
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // Frame loop only.
    void StepFrame();
    void StepEndOfFrame();
    void Clear();

private:
    struct Entry {
        RoutineHandle Id;
        std::vector<Routine::Handle> Stack;  // root first, innermost nested routine last
        const Component* Owner = nullptr;
        std::shared_ptr<LifeFlag> OwnerLife;
        std::shared_ptr<LifeFlag> AnchorLife;
        bool Stopped = false;
        bool Running = false;
    };

    static bool IsDue(const Routine::Wait& wait, bool endOfFrame);
    static bool HasOutlivedItsObjects(const Entry& entry);
    void Advance(Entry& entry);
    void Destroy(Entry& entry);
    void Collect();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
    int _depth = 0;
};

} // namespace Engine
