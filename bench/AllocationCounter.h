#pragma once
// Counts the heap allocations the current thread makes while a scope is open, through a replaced
// global operator new (see AllocationCounterOperators.h, compiled once into each program that
// counts). Other threads (the sound device's) are not counted.

namespace AllocationCounter {

inline thread_local long* t_count = nullptr;

// Counts every `new` of this thread from its construction to its destruction; scopes nest, and
// an outer scope counts what its inner ones counted too.
class Scope {
public:
    Scope() : _outer(t_count) { t_count = &_count; }
    ~Scope() {
        t_count = _outer;
        if (_outer) *_outer += _count;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    long Count() const { return _count; }

private:
    long _count = 0;
    long* _outer;
};

// Called by the replaced operators for every allocation.
inline void Note() {
    if (t_count) ++*t_count;
}

} // namespace AllocationCounter
