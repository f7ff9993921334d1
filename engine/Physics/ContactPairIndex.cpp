/*
 * An open-addressing hash table with linear probing that maps an unordered pair of addresses to a
 * 32-bit value. Lookup, store and removal first sort the two addresses, so (a, b) and (b, a) share
 * one slot, then walk from the hashed home slot to the pair or to the first empty slot. A slot is
 * empty when its value is `NONE`. The slot count stays a power of two and at least half the slots
 * stay empty, which is what ends every walk.
 */
#include "engine/Physics/ContactPairIndex.h"

#include <utility>

namespace Engine {

namespace {
constexpr size_t INITIAL_SLOTS = 64;
}

void ContactPairIndex::Order(const void* a, const void* b, uintptr_t& low, uintptr_t& high) {
    low = reinterpret_cast<uintptr_t>(a);
    high = reinterpret_cast<uintptr_t>(b);
    if (low > high) std::swap(low, high);
}

size_t ContactPairIndex::Hash(uintptr_t low, uintptr_t high) {
    // Pointers share their low bits (alignment): mix everything before taking the slot bits.
    uint64_t mixed = static_cast<uint64_t>(low) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(high);
    mixed ^= mixed >> 31;
    mixed *= 0xBF58476D1CE4E5B9ull;
    mixed ^= mixed >> 29;
    return static_cast<size_t>(mixed);
}

size_t ContactPairIndex::Probe(uintptr_t low, uintptr_t high) const {
    // Needs a table with slots, so callers check `_size` or grow first. With 64 slots the mask is
    // 63, and the walk wraps from slot 63 to slot 0.
    size_t mask = _slots.size() - 1;
    size_t slot = Hash(low, high) & mask;
    while (_slots[slot].Value != NONE && (_slots[slot].Low != low || _slots[slot].High != high)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

uint32_t ContactPairIndex::Find(const void* a, const void* b) const {
    if (_size == 0) return NONE;
    uintptr_t low, high;
    Order(a, b, low, high);
    return _slots[Probe(low, high)].Value;
}

void ContactPairIndex::Set(const void* a, const void* b, uint32_t value) {
    // Kept at most half full, so that probes stay short.
    if ((_size + 1) * 2 > _slots.size()) Grow();
    uintptr_t low, high;
    Order(a, b, low, high);
    // Probed only after `Grow`, which replaces the slots and would leave this reference dangling.
    Slot& slot = _slots[Probe(low, high)];
    if (slot.Value == NONE) ++_size;
    slot = {low, high, value};
}

void ContactPairIndex::Erase(const void* a, const void* b) {
    if (_size == 0) return;
    uintptr_t low, high;
    Order(a, b, low, high);
    size_t mask = _slots.size() - 1;
    size_t hole = Probe(low, high);
    if (_slots[hole].Value == NONE) return;
    --_size;
    // Moves later members of the probe run back into the hole, so that no search stops early.
    for (size_t next = (hole + 1) & mask; _slots[next].Value != NONE; next = (next + 1) & mask) {
        size_t home = Hash(_slots[next].Low, _slots[next].High) & mask;
        // A member whose home lies after the hole, up to its own slot, is still reachable and
        // stays. With 64 slots, hole 62 and next 1, homes 63, 0 and 1 stay, while home 60 or 62
        // moves into the hole.
        bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (homeBetween) continue;
        _slots[hole] = _slots[next];
        hole = next;
    }
    _slots[hole] = Slot{};
}

void ContactPairIndex::Clear() {
    for (Slot& slot : _slots) slot = Slot{};
    _size = 0;
}

void ContactPairIndex::Reserve(size_t count) {
    // Never shrinks. `Reserve(512)` on an empty table doubles 64 up to 1024, which holds 512 pairs
    // at exactly half full.
    size_t slots = _slots.empty() ? INITIAL_SLOTS : _slots.size();
    while (count * 2 > slots) slots *= 2;
    if (slots != _slots.size()) Rehash(slots);
}

void ContactPairIndex::Grow() { Rehash(_slots.empty() ? INITIAL_SLOTS : _slots.size() * 2); }

void ContactPairIndex::Rehash(size_t slotCount) {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(slotCount, Slot{});
    _size = 0;
    // Home slots depend on the slot count, so each pair is probed afresh instead of copied to its
    // old position.
    for (const Slot& slot : old) {
        if (slot.Value == NONE) continue;
        _slots[Probe(slot.Low, slot.High)] = slot;
        ++_size;
    }
}

} // namespace Engine
