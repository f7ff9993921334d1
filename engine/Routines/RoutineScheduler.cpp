/*
 * Keeps started coroutines in a list of entries, each holding a stack of coroutine frames that the
 * scheduler owns and destroys by hand. `Start` runs the first step itself; the two frame steps
 * then walk the list and resume the innermost frame of entries whose wait is due, all through
 * `Advance`. Ending a routine takes two stages: `Stopped` is set and the frames are destroyed,
 * then `Collect` moves the entry to the spares. Both stages are put off while they would pull
 * something from under a running step.
 */
#include "engine/Routines/RoutineScheduler.h"

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"

#include <algorithm>

namespace Engine {

namespace {
// Absorbs rounding in summed frame times: with a target of 2.0, a clock at 1.9999995 is already
// due.
constexpr double TIME_EPSILON = 1e-6;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

// A refused routine still belongs to the parameter, whose destructor frees the frame without
// running its body. Ids count up from 1, because 0 marks an empty handle.
RoutineHandle RoutineScheduler::Start(Routine routine, const Object* owner, std::shared_ptr<LifeFlag> anchor) {
    if (!routine.Valid() || (anchor && !anchor->Alive)) return {};
    std::unique_ptr<Entry> entry = TakeEntry();
    entry->Id = RoutineHandle{++_nextId};
    entry->Stack.push_back(routine.Release());
    entry->Owner = owner;
    if (owner) entry->OwnerLife = owner->Life();
    entry->AnchorLife = std::move(anchor);
    // The entry lives on the heap, so this reference holds even if the first step starts more
    // routines and `_entries` reallocates.
    Entry& started = *entry;
    _entries.push_back(std::move(entry));
    RoutineHandle id = started.Id;
    Advance(started);
    Collect();
    return id;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& entry : _entries) {
        if (entry->Id == handle && !entry->Stopped) {
            entry->Stopped = true;
            // A running coroutine can't be destroyed under its own feet; the flag makes `Advance`
            // do it once the step returns.
            if (!entry->Running) Destroy(*entry);
        }
    }
    Collect();
}

void RoutineScheduler::StopOwnedBy(const Object& owner) {
    for (auto& entry : _entries) {
        if (entry->Owner == &owner && !entry->Stopped) {
            entry->Stopped = true;
            if (!entry->Running) Destroy(*entry);
        }
    }
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const auto& entry) { return entry->Id == handle && !entry->Stopped; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->Stopped; }));
}

bool RoutineScheduler::IsDue(const Routine::Wait& wait, bool endOfFrame) {
    using Kind = Routine::Wait::Kind;
    // An end-of-frame wait begun during this frame's update is due in the same frame.
    if (endOfFrame) return wait.Type == Kind::EndOfFrame && wait.Frame <= Time::FrameCount();
    // Every wait but end-of-frame yields at least one frame.
    if (wait.Type == Kind::EndOfFrame || wait.Frame >= Time::FrameCount()) return false;
    switch (wait.Type) {
    case Kind::None:
    case Kind::NextFrame: return true;
    case Kind::Seconds: return Time::TimeSinceStart() + TIME_EPSILON >= wait.Until;
    case Kind::Realtime: return Time::UnscaledTimeSinceStart() + TIME_EPSILON >= wait.Until;
    // An empty condition counts as met, since calling an empty `std::function` would throw.
    case Kind::Until: return !wait.Condition || wait.Condition();
    default: return false;
    }
}

bool RoutineScheduler::HasOutlivedItsObjects(const Entry& entry) {
    // Only the shared flags are read, as `Owner` may already dangle. A null flag means there is
    // nothing to outlive.
    return (entry.OwnerLife && !entry.OwnerLife->Alive) || (entry.AnchorLife && !entry.AnchorLife->Alive);
}

// Resumes the top of the stack until it reaches a real wait, ends or is stopped. Nested calls and
// returns are handled inside the loop, so they cost no frame.
void RoutineScheduler::Advance(Entry& entry) {
    entry.Running = true;
    ++_depth;
    while (!entry.Stopped && !entry.Stack.empty()) {
        Routine::Handle current = entry.Stack.back();
        current.resume();
        if (entry.Stopped) break;
        auto& promise = current.promise();
        // Tested before `done()`, because a coroutine that threw is also done and its caller would
        // otherwise go on as if it had succeeded. The error ends the whole stack and never reaches
        // the calling routine.
        if (promise.Error) {
            try {
                std::rethrow_exception(promise.Error);
            } catch (const std::exception& error) {
                Log::Error(std::string("Routine: ") + error.what());
            } catch (...) {
                Log::Error("Routine: unknown exception");
            }
            entry.Stopped = true;
            break;
        }
        if (current.done()) {
            current.destroy();
            entry.Stack.pop_back();
            // The caller of a finished nested routine goes on in the same frame.
            continue;
        }
        if (promise.CurrentWait.Type == Routine::Wait::Kind::Nested) {
            // The stack takes over the child's frame, so the promise must give up its handle.
            Routine::Handle child = std::exchange(promise.CurrentWait.Child, {});
            promise.CurrentWait = Routine::Wait{};
            promise.CurrentWait.Type = Routine::Wait::Kind::Nested;
            if (child) {
                entry.Stack.push_back(child);
                continue;
            }
            // Awaiting an empty routine resumes the caller at once.
            continue;
        }
        break;
    }
    --_depth;
    entry.Running = false;
    if (entry.Stopped || entry.Stack.empty()) {
        entry.Stopped = true;
        Destroy(entry);
    }
}

// Innermost first, so a nested frame goes before the caller whose locals it may refer to.
void RoutineScheduler::Destroy(Entry& entry) {
    while (!entry.Stack.empty()) {
        entry.Stack.back().destroy();
        entry.Stack.pop_back();
    }
}

void RoutineScheduler::Collect() {
    // During a step, callers further up still index `_entries` and hold an entry reference, so
    // nothing may shift yet.
    if (_depth > 0) return;
    // Ended entries are kept for the routines to come; the others stay in the order they ran.
    size_t kept = 0;
    for (auto& entry : _entries) {
        if (entry->Stopped && !entry->Running) {
            entry->OwnerLife.reset();
            entry->AnchorLife.reset();
            _spare.push_back(std::move(entry));
        } else {
            if (&_entries[kept] != &entry) _entries[kept] = std::move(entry);
            ++kept;
        }
    }
    _entries.resize(kept);
}

std::unique_ptr<RoutineScheduler::Entry> RoutineScheduler::TakeEntry() {
    if (_spare.empty()) return std::make_unique<Entry>();
    std::unique_ptr<Entry> entry = std::move(_spare.back());
    _spare.pop_back();
    // Fresh but for the stack's storage.
    std::vector<Routine::Handle> stack = std::move(entry->Stack);
    stack.clear();
    *entry = Entry{};
    // Put back after the reset, which would otherwise have dropped the vector along with its
    // capacity.
    entry->Stack = std::move(stack);
    return entry;
}

void RoutineScheduler::StepFrame() {
    // Routines started during the pass land beyond `count`; they have had their first step in
    // `Start` and wait for a later pass.
    size_t count = _entries.size();
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        Entry& entry = *_entries[i];
        if (entry.Stopped || entry.Running || entry.Stack.empty()) continue;
        if (HasOutlivedItsObjects(entry)) {
            entry.Stopped = true;
            Destroy(entry);
            continue;
        }
        if (IsDue(entry.Stack.back().promise().CurrentWait, false)) Advance(entry);
    }
    Collect();
}

void RoutineScheduler::StepEndOfFrame() {
    // Each entry is visited once, so a routine that waits for the end of the frame again goes on
    // next frame.
    size_t count = _entries.size();
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        Entry& entry = *_entries[i];
        if (entry.Stopped || entry.Running || entry.Stack.empty()) continue;
        // A scene may have been replaced since the routines stepped this frame.
        if (HasOutlivedItsObjects(entry)) {
            entry.Stopped = true;
            Destroy(entry);
            continue;
        }
        if (IsDue(entry.Stack.back().promise().CurrentWait, true)) Advance(entry);
    }
    Collect();
}

void RoutineScheduler::Clear() {
    for (auto& entry : _entries) {
        entry->Stopped = true;
        if (!entry->Running) Destroy(*entry);
    }
    Collect();
}

} // namespace Engine
