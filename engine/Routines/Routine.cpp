/*
 * Records what a coroutine waits for and recycles coroutine frames. Each `await_transform`
 * overload replaces the promise's `CurrentWait` with one describing the awaited value, for whoever
 * resumes the routine to read. The promise's `operator new` and `operator delete` pass frames
 * through a free list per thread, which needs no lock.
 */
#include "engine/Routines/Routine.h"

#include "engine/Core/Time.h"

#include <new>
#include <utility>

namespace Engine {

using Awaiter = Routine::promise_type::WaitAwaiter;

namespace {

// Freed frames, by size class, for the frames of this thread to come. Frames larger than the
// largest class go to the heap as usual.
class FramePool {
public:
    static constexpr std::size_t GRAIN = 64;
    static constexpr std::size_t CLASSES = 32;  // up to 2 KiB

    ~FramePool() {
        // Set before the blocks are freed, so that the promise's operators stop using the pool
        // from here on.
        t_gone = true;
        for (Block*& head : _free) {
            while (head) ::operator delete(std::exchange(head, head->Next));
        }
    }
    // Set once this thread's pool is gone (frames freed later, at exit, go straight back).
    static inline thread_local bool t_gone = false;

    // Rounds up to whole grains: 64 bytes give class 1, 65 give class 2.
    static std::size_t ClassOf(std::size_t size) { return (size + GRAIN - 1) / GRAIN; }
    void* Take(std::size_t size) {
        const std::size_t kind = ClassOf(size);
        // Class 31 is the last one pooled: 1984 bytes still fit it, while 1985 give class 32 and
        // go to the heap.
        if (kind >= CLASSES) return ::operator new(size);
        if (Block* block = _free[kind]) {
            _free[kind] = block->Next;
            return block;
        }
        // Allocates the whole class, not just `size`, so that the block can later serve any frame
        // of its class: 70 bytes get 128.
        return ::operator new(kind * GRAIN);
    }
    // `size` must be the one given to `Take`, since it alone picks the list.
    void Give(void* frame, std::size_t size) noexcept {
        const std::size_t kind = ClassOf(size);
        if (kind >= CLASSES) {
            ::operator delete(frame);
            return;
        }
        auto* block = static_cast<Block*>(frame);
        block->Next = _free[kind];
        _free[kind] = block;
    }

private:
    // The link lives inside the freed frame itself, so the lists need no memory of their own.
    struct Block {
        Block* Next;
    };
    Block* _free[CLASSES] = {};
};

FramePool& Frames() {
    static thread_local FramePool pool;
    return pool;
}

// Starting from a fresh `Wait` leaves no deadline, condition or child of the previous one behind.
Routine::Wait MakeWait(Routine::Wait::Kind kind) {
    Routine::Wait wait;
    wait.Type = kind;
    wait.Frame = Time::FrameCount();
    return wait;
}
} // namespace

Awaiter Routine::promise_type::await_transform(NextFrame) {
    CurrentWait = MakeWait(Wait::Kind::NextFrame);
    return {};
}

Awaiter Routine::promise_type::await_transform(EndOfFrame) {
    CurrentWait = MakeWait(Wait::Kind::EndOfFrame);
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    CurrentWait = MakeWait(Wait::Kind::Seconds);
    // An absolute deadline, fixed at the `co_await`: 2.5 seconds awaited at 10 end at 12.5.
    CurrentWait.Until = Time::TimeSinceStart() + wait.Seconds;
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    CurrentWait = MakeWait(Wait::Kind::Realtime);
    CurrentWait.Until = Time::UnscaledTimeSinceStart() + wait.Seconds;
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitUntil wait) {
    CurrentWait = MakeWait(Wait::Kind::Until);
    CurrentWait.Condition = std::move(wait.Condition);
    return {};
}

Awaiter Routine::promise_type::await_transform(Routine&& nested) {
    CurrentWait = MakeWait(Wait::Kind::Nested);
    CurrentWait.Child = nested.Release();
    return {};
}

void* Routine::promise_type::operator new(std::size_t size) {
    return FramePool::t_gone ? ::operator new(size) : Frames().Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (FramePool::t_gone) {
        ::operator delete(frame);
        return;
    }
    Frames().Give(frame, size);
}

} // namespace Engine
