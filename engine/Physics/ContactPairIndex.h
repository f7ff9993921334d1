#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// Finds the slot of a touching pair of colliders by the two colliders, in either order. Open
// addressing in one flat table: once it has grown to the most pairs seen at a time, adding and
// removing pairs allocates nothing, so a steady physics step stays off the heap.
class ContactPairIndex {
public:
    static constexpr uint32_t NONE = UINT32_MAX;

    /// The value stored for the pair, or `NONE`.
    uint32_t Find(const void* a, const void* b) const;
    /// Stores (or replaces) the value of the pair.
    /// @warning `value` must not be `NONE`.
    void Set(const void* a, const void* b, uint32_t value);
    /// Forgets the pair; nothing happens when it is not stored.
    void Erase(const void* a, const void* b);
    /// Makes room for `count` pairs at once, so that reaching that many allocates nothing.
    void Reserve(size_t count);
    /// Forgets every pair and keeps the table's memory.
    void Clear();
    /// Number of pairs stored.
    size_t Size() const { return _size; }

private:
    struct Slot {
        uintptr_t Low = 0;
        uintptr_t High = 0;
        uint32_t Value = NONE;
    };

    static void Order(const void* a, const void* b, uintptr_t& low, uintptr_t& high);
    static size_t Hash(uintptr_t low, uintptr_t high);
    // The slot holding the pair, or the empty slot where it would go.
    size_t Probe(uintptr_t low, uintptr_t high) const;
    void Grow();
    void Rehash(size_t slotCount);

    std::vector<Slot> _slots;
    size_t _size = 0;
};

} // namespace Engine
