/*
 * Exercises how a dangerous room keeps count of its stars from spawning to catching, over a real
 * pool, factory provider and spawner bound into the test's scope. A room holds two separate
 * counts: the stars still to be caught, which outlive a deactivation, and the pickups it has out
 * at the moment, which drop to zero with it. Activation turns the first into the second, and a
 * catch reported through the pickup's OnCaught lowers both. Since pickups and rooms are pooled and
 * come back as the same objects, the tests also check that no handler or count leaks from one use
 * into the next.
 */
#include "MapWorld.h"

#include "Content/PickupContent.h"
#include "GamePlay/Entities/Character/ICatchHandler.h"
#include "GamePlay/Entities/Resource/Resource.h"
#include "GamePlay/Entities/Resource/ResourceSpawner.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"
#include "Services/Factory/FactoryProvider.h"
#include "Services/Factory/PoolFactory.h"
#include "Services/ObjectPool/ObjectPool.h"
#include "Services/ObjectPool/PoolDestroyable.h"

#include <memory>
#include <vector>

using namespace MapTesting;
using GamePlay::Entities::Resource::Resource;
using GamePlay::Map::Rooms::Variables::DangerousRoom;

namespace {

// Adds up whatever value a pickup pays, whatever its currency type, so the total also shows a
// catch paid twice.
struct Catcher : GamePlay::Entities::Character::ICatchHandler {
    int Stars = 0;
    void EarnCurrency(Services::Currency::CurrencyType, int value) override { Stars += value; }
};

// Dangerous rooms with the shipped star's pool and spawner, as the battle scene binds them.
class DangerousRoomPickupTest : public MapWorld {
protected:
    // The spawner takes the provider by reference and the provider's factory works on the Stars
    // pool, so they are built in this order. The scope is bound to an instance that the fixture
    // owns.
    DangerousRoomPickupTest() {
        std::vector<Services::Factory::FactoryProvider<Resource>::Pair> pairs;
        pairs.emplace_back(Content::PickupContent::STAR, std::make_unique<Services::Factory::PoolFactory<Resource>>(Stars));
        _provider = std::make_unique<Services::Factory::FactoryProvider<Resource>>(std::move(pairs));
        _spawner = std::make_unique<GamePlay::Entities::Resource::ResourceSpawner>(*_provider);
        Scope.Bind<GamePlay::Entities::Resource::ResourceSpawner>()
            .As<GamePlay::ISpawner<Resource>>()
            .FromInstance(*_spawner);
    }

    // Declared before the pool because the pool's initializer takes this object's transform.
    Engine::GameObject& PickupHolder = Engine::GameObject::Create("Pickups");
    Services::ObjectPool::ObjectPool Stars{Content::PickupContent::StarTemplate(), 0, &PickupHolder.GetTransform()};
    Catcher Player;

    // A dangerous room given its stars before it is switched on, as the endless corridor does.
    DangerousRoom& RoomWithStars(const glm::vec3& centre, int stars) {
        auto& room = Spawn<DangerousRoom>(RoomType::Dangerous, centre);
        // Stars are spawned on activation, so the counts go in first and the off-and-on switch
        // then puts them out.
        room.AddResources({{Content::PickupContent::STAR, stars}});
        room.Deactivate();
        room.Activate();
        return room;
    }
    static int StarsLeft(const DangerousRoom& room) {
        for (const auto& [key, count] : room.Resources()) {
            if (key == Content::PickupContent::STAR) return count;
        }
        // A missing key and a key counted zero both give 0; a test that must tell them apart looks
        // at Resources() itself.
        return 0;
    }
    // The pickups the spawner handed out last, newest last.
    std::vector<Resource*> LastSpawned(int count) {
        // Returns a copy, so a caller may catch pickups while looping over it. The count must not
        // exceed the number spawned, or the range would start before the list.
        const auto& all = _spawner->AllObject();
        return {all.end() - count, all.end()};
    }
    std::size_t SpawnedCount() const { return _spawner->AllObject().size(); }
    // What the character does on touching one: catches it, then sends it back.
    void CatchAndReturn(Resource& pickup) {
        // The catch goes first, while the room's handler is still on the pickup.
        pickup.Catch(Player);
        pickup.Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()->DestroyObject();
    }

private:
    std::unique_ptr<Services::Factory::FactoryProvider<Resource>> _provider;
    std::unique_ptr<GamePlay::Entities::Resource::ResourceSpawner> _spawner;
};

TEST_F(DangerousRoomPickupTest, ACatchCountsOnceAndWhatIsLeftIsSpawnedAgainAtTheNextActivation) {
    // The stars left go 3, 2 after one catch, still 2 across the deactivation, then none after two
    // more catches.
    DangerousRoom& room = RoomWithStars({40, 0, 0}, 3);
    std::vector<Resource*> spawned = LastSpawned(3);
    EXPECT_EQ(room.UsedResourceCount(), 3);
    for (Resource* pickup : spawned) {
        glm::vec3 at = pickup->GetTransform().Position();
        // Stars may lie up to half the bordered length either side of the centre: a length of 20
        // would allow x from 30 to 50.
        EXPECT_NEAR(at.x, 40, room.GetLengthX(DangerousRoom::BORDER_OFFSET) / 2);
        EXPECT_FLOAT_EQ(at.y, 0.5f);
    }

    CatchAndReturn(*spawned[0]);
    // The same pickup reporting its catch again (a second contact handler) counts no more.
    spawned[0]->OnCaught.Invoke(*spawned[0]);

    EXPECT_EQ(StarsLeft(room), 2);
    EXPECT_EQ(room.UsedResourceCount(), 2);
    EXPECT_EQ(spawned[0]->OnCaught.Count(), 0u) << "the room stopped listening to the pickup it lost";
    EXPECT_EQ(Player.Stars, 1);

    room.Deactivate();
    EXPECT_EQ(room.UsedResourceCount(), 0);
    room.Activate();
    EXPECT_EQ(room.UsedResourceCount(), 2);

    for (Resource* pickup : LastSpawned(2)) CatchAndReturn(*pickup);
    EXPECT_TRUE(room.Resources().empty()) << "the last star of the key takes the key";
    room.Deactivate();
    room.Activate();
    EXPECT_EQ(room.UsedResourceCount(), 0);
}

TEST_F(DangerousRoomPickupTest, APickupReturnedWithItsRoomCountsOnlyInTheRoomThatSpawnedItThisTime) {
    // The first room keeps its count of 1 while its only pickup goes back to the pool, free for
    // the second room to take.
    DangerousRoom& first = RoomWithStars({40, 0, 0}, 1);
    Resource* pickup = LastSpawned(1)[0];
    first.Deactivate();
    EXPECT_FALSE(pickup->Owner().ActiveSelf());
    EXPECT_EQ(pickup->OnCaught.Count(), 0u) << "returned with the room, it took the room's handler with it";

    DangerousRoom& second = RoomWithStars({100, 0, 0}, 1);
    ASSERT_EQ(LastSpawned(1)[0], pickup) << "the pool's one star, reused";
    // Exactly one handler, the second room's; one left over from the first would make this catch
    // lower both rooms' counts.
    EXPECT_EQ(pickup->OnCaught.Count(), 1u);
    CatchAndReturn(*pickup);

    EXPECT_EQ(StarsLeft(second), 0);
    EXPECT_EQ(StarsLeft(first), 1) << "not caught in the first room: it spawns there again";
    first.Activate();
    EXPECT_EQ(first.UsedResourceCount(), 1);
}

TEST_F(DangerousRoomPickupTest, ARoomDestroyedBeforeItsPickupsNoLongerHearsThem) {
    DangerousRoom& room = RoomWithStars({40, 0, 0}, 2);
    std::vector<Resource*> spawned = LastSpawned(2);
    Engine::GameObject::Destroy(room.Owner());
    Step();

    for (Resource* pickup : spawned) EXPECT_EQ(pickup->OnCaught.Count(), 0u);
    // The catch still pays the player with the room gone; a handler left behind would call into a
    // destroyed room.
    CatchAndReturn(*spawned[0]);
    EXPECT_EQ(Player.Stars, 1);
}

TEST_F(DangerousRoomPickupTest, AKeyCountedZeroSpawnsNothing) {
    DangerousRoom& empty = RoomWithStars({40, 0, 0}, 0);
    EXPECT_EQ(empty.UsedResourceCount(), 0);
    // The fixture is new for each test, so zero here means the spawner handed out nothing at all.
    EXPECT_EQ(SpawnedCount(), 0u);
}

} // namespace

TEST_F(DangerousRoomPickupTest, ARoomHandedOutAgainHoldsOnlyTheStarsOfItsNewStretch) {
    DangerousRoom& first = RoomWithStars({40, 0, 0}, 2);
    // Behind the character with its stars never caught, the room goes back to its pool.
    first.Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()->DestroyObject();
    ASSERT_EQ(StarsLeft(first), 2) << "the room keeps its counts while it sleeps in the pool";

    DangerousRoom& again = RoomWithStars({400, 0, 0}, 1);
    ASSERT_EQ(&again, &first) << "the pool hands the same room out again";
    // The new stretch's 1 replaces the 2 left over; adding them up would give 3.
    EXPECT_EQ(StarsLeft(again), 1);
    EXPECT_EQ(again.UsedResourceCount(), 1);
}
