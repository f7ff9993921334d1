#pragma once
#include "engine/Routines/Routine.h"
#include "engine/Core/Object.h"

#include <memory>
#include <vector>

namespace Engine {

// Runs every started routine. Each frame, after `Update`, routines whose wait is over take one
// step; end-of-frame waits resume after drawing. The world owns the one scheduler; a component
// reaches it through `Component::StartRoutine` or its world.
//
// @warning A routine's step runs inside `Start`, `StepFrame` or `StepEndOfFrame`: it may start
// and stop routines (itself too), but must not destroy the scheduler or step it from inside.
class RoutineScheduler {
public:
    /// Ends every routine left.
    ~RoutineScheduler();

    /// Starts `routine` and runs its first step at once. `owner` (a component) ends it when the
    /// owner is freed or stops its routines; it may be null for a routine that belongs to nobody.
    /// `anchor`, when given, is the liveness flag of the object the routine works on: the routine
    /// ends, without taking another step, once that object is gone. An empty routine or a dead
    /// anchor starts nothing and gives an empty handle.
    RoutineHandle Start(Routine routine, const Object* owner, std::shared_ptr<LifeFlag> anchor = nullptr);
    /// Ends the routine, even from inside itself; stale or empty handles are ignored.
    void Stop(RoutineHandle handle);
    /// Ends every routine started with `owner`.
    /// @warning Walks every running routine.
    void StopOwnedBy(const Object& owner);
    /// Whether the routine is still running (not ended or stopped).
    bool IsRunning(RoutineHandle handle) const;
    /// How many routines are running.
    size_t Count() const;

    /// The frame loop's step after `Update`: every routine whose wait is over takes one step.
    void StepFrame();
    /// The frame loop's step after drawing: routines waiting for the end of the frame go on.
    void StepEndOfFrame();
    /// Ends every routine without another step (the world's teardown).
    void Clear();

private:
    struct Entry {
        RoutineHandle Id;
        std::vector<Routine::Handle> Stack;  // root first, innermost nested routine last
        const Object* Owner = nullptr;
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
    // A spare entry made fresh, or a new one.
    std::unique_ptr<Entry> TakeEntry();

    std::vector<std::unique_ptr<Entry>> _entries;
    // Entries of ended routines, so that starting one touches no heap once warm.
    std::vector<std::unique_ptr<Entry>> _spare;
    std::uint64_t _nextId = 0;
    int _depth = 0;
};

} // namespace Engine
