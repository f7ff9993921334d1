/*
 * Tracks which pairs of colliders touch and turns Box2D's begin and end callbacks into queued
 * events. `_pairs` is a dense list and `_pairSlots` maps two colliders to their position in it, so
 * the two must change together. Removing a pair moves the last one into its place: positions
 * shift, while ids stay with their pair. `BeginStep` must run before the simulation steps and
 * `QueueStays` after it, because the step number separates new pairs from older ones.
 */
#include "engine/Physics/ContactRecorder.h"

#include "engine/Physics/BodyRegistry.h"
#include "engine/Physics/Physics.h"

#include <box2d/box2d.h>

namespace Engine {

namespace {
constexpr size_t INITIAL_PAIRS = 512;
// `QueueEvent` copies as many points as the manifold has without a bounds check, so the event's
// array must hold a full manifold.
static_assert(ContactEvent::MAX_POINTS == b2_maxManifoldPoints);
} // namespace

ContactRecorder::ContactRecorder() {
    _pairs.reserve(INITIAL_PAIRS);
    _pairSlots.Reserve(INITIAL_PAIRS);
    _events.reserve(INITIAL_PAIRS * 2);
}

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // The layers ride in the fixtures' own filters, which Box2D has at hand.
    return !Physics::GetIgnoreLayerCollision(fixtureA->GetFilterData().categoryBits,
                                             fixtureB->GetFilterData().categoryBits);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    Collider* a = BodyRegistry::ColliderOf(contact->GetFixtureA());
    Collider* b = BodyRegistry::ColliderOf(contact->GetFixtureB());
    // Two colliders have one pair at most: a second begin for the same two is dropped and the
    // first contact is kept.
    if (_pairSlots.Find(a, b) != ContactPairIndex::NONE) return;
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // The size before the push is the index the new pair is about to take.
    _pairSlots.Set(a, b, static_cast<std::uint32_t>(_pairs.size()));
    _pairs.push_back({a, b, contact, ++_nextPairId, _stepCount, trigger});
    QueueEvent(ContactEvent::Kind::Enter, _pairs.back());
}

void ContactRecorder::EndContact(b2Contact* contact) {
    const std::uint32_t slot = _pairSlots.Find(BodyRegistry::ColliderOf(contact->GetFixtureA()),
                                               BodyRegistry::ColliderOf(contact->GetFixtureB()));
    if (slot == ContactPairIndex::NONE) return;
    // Queued before the removal, which overwrites or drops this slot. An exit reports no points,
    // whatever the manifold still holds.
    QueueEvent(ContactEvent::Kind::Exit, _pairs[slot]).PointCount = 0;
    RemovePair(slot);
}

void ContactRecorder::RemovePair(std::uint32_t slot) {
    // Erased while the slot still names the old pair. With five pairs, removing slot 1 then moves
    // pair 4 into slot 1 and indexes it there. For the last slot the move is skipped, since `Set`
    // would bring the erased pair back.
    _pairSlots.Erase(_pairs[slot].A, _pairs[slot].B);
    if (slot + 1 != _pairs.size()) {
        _pairs[slot] = _pairs.back();
        _pairSlots.Set(_pairs[slot].A, _pairs[slot].B, slot);
    }
    _pairs.pop_back();
}

bool ContactRecorder::PairAlive(const ContactEvent& event) const {
    // Ids are never reused: the pair still in its slot is the pair still touching. A pair moved
    // since (another one before it ended) is looked up.
    if (event.PairSlot < _pairs.size() && _pairs[event.PairSlot].Id == event.PairId) return true;
    const std::uint32_t slot = _pairSlots.Find(event.A.Get(), event.B.Get());
    // The same two colliders may have parted and touched again; the new pair has another id, so
    // the old event no longer counts as alive.
    return slot != ContactPairIndex::NONE && _pairs[slot].Id == event.PairId;
}

// The reference lets callers adjust the queued event. It holds only until the next event is
// queued, because the vector may reallocate.
ContactEvent& ContactRecorder::QueueEvent(ContactEvent::Kind kind, const Pair& pair) {
    ContactEvent& event = _events.emplace_back(kind, pair.Trigger, pair.A, pair.B);
    event.PairId = pair.Id;
    if (pair.Trigger || !pair.Contact) return event;
    const int count = pair.Contact->GetManifold()->pointCount;
    // Box2D fills the world manifold only when there are points, so without them it must not be
    // read.
    if (count == 0) return event;
    b2WorldManifold manifold;
    pair.Contact->GetWorldManifold(&manifold);
    event.Normal = {manifold.normal.x, manifold.normal.y};
    event.PointCount = count;
    for (int i = 0; i < count; ++i) event.Points[i] = {manifold.points[i].x, manifold.points[i].y};
    return event;
}

void ContactRecorder::QueueStays() {
    for (size_t slot = 0; slot < _pairs.size(); ++slot) {
        // A pair that began in step 7 gets its first stay in step 8.
        if (_pairs[slot].BeganAtStep >= _stepCount) continue;
        QueueEvent(ContactEvent::Kind::Stay, _pairs[slot]).PairSlot = static_cast<std::uint32_t>(slot);
    }
}

// Must run while the fixture still exists, since it walks the body's contact list. The pairs are
// removed here, so when Box2D ends the same contacts on destroying the fixture, `EndContact` finds
// nothing and queues no second exit.
void ContactRecorder::EndPairsOf(Collider& collider, bool toSelf, std::vector<ContactEvent>& exits) {
    b2Fixture* fixture = collider._fixture;
    for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // The list belongs to the whole body, which may carry other colliders' fixtures too.
        if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
        const std::uint32_t slot = _pairSlots.Find(BodyRegistry::ColliderOf(contact->GetFixtureA()),
                                                   BodyRegistry::ColliderOf(contact->GetFixtureB()));
        // Box2D also lists contacts whose bounds overlap without the shapes touching; those have
        // no pair.
        if (slot == ContactPairIndex::NONE) continue;
        const Pair& pair = _pairs[slot];
        ContactEvent& event = exits.emplace_back(ContactEvent::Kind::Exit, pair.Trigger, pair.A, pair.B);
        event.ToA = pair.A == &collider ? toSelf : true;
        event.ToB = pair.B == &collider ? toSelf : true;
        // Comes last because `pair` refers into `_pairs`, and the removal changes what sits there.
        RemovePair(slot);
    }
}

} // namespace Engine
