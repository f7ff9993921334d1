/*
 * Checks how pooled objects are handed out as typed components, and how a factory is picked by
 * key. A pool builds instances from a template, a pool factory takes one and returns the requested
 * component, and the provider maps each key to its own factory. The tests follow an element out of
 * the pool and back, then cover a missing component, an unknown key and a key given twice.
 */
#include "Services/Factory/FactoryProvider.h"
#include "Services/Factory/PoolFactory.h"
#include "Services/ObjectPool/ObjectPool.h"
#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using Services::Factory::FactoryProvider;
using Services::Factory::PoolFactory;
using Services::ObjectPool::ObjectPool;
using Services::ObjectPool::PoolDestroyable;

namespace {

struct Enemy : Component {};
struct Room : Component {};

// The name passed in becomes the name of the instances, which is how the tests tell which pool an
// object came from.
Template EnemyTemplate(std::string name) {
    return Template{std::move(name), [](GameObject& root) { root.AddComponent<Enemy>(); }};
}

class PoolFactoryTest : public ::testing::Test {
protected:
    Application App;
    GameObject& Holder = GameObject::Create("Holder");
};

TEST_F(PoolFactoryTest, CreateHandsOutTheFreeElementsComponent) {
    ObjectPool pool(EnemyTemplate("Striker"), 1, &Holder.GetTransform());
    PoolFactory<Enemy> factory(pool);
    Enemy* enemy = factory.Create();
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->Owner().ActiveSelf());
    EXPECT_EQ(enemy->Owner().GetTransform().Parent(), &Holder.GetTransform());

    // Returns the only element to the pool, so the next create must hand out the very same
    // component rather than a new one.
    enemy->Owner().GetComponent<PoolDestroyable>()->DestroyObject();
    EXPECT_EQ(factory.Create(), enemy);
}

TEST_F(PoolFactoryTest, InstanceWithoutTheComponentGoesBackAndGivesNull) {
    ObjectPool pool(EnemyTemplate("Striker"), 1, &Holder.GetTransform());
    // The template adds an Enemy and no Room, so the factory gets an instance but can't find its
    // component.
    PoolFactory<Room> factory(pool);
    ScopedLogCapture log;
    EXPECT_EQ(factory.Create(), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Pooled object 'Striker' has no component"));
    // The instance must be inactive again: left active, it would stay lost to the pool although
    // the caller received nothing.
    EXPECT_FALSE(Holder.GetTransform().Children().front()->Owner().ActiveSelf());
}

class FactoryProviderTest : public PoolFactoryTest {
protected:
    using Pairs = std::vector<FactoryProvider<Enemy>::Pair>;

    // Both pools start with no elements, so the first create has to build one on demand.
    std::unique_ptr<ObjectPool> Striker = std::make_unique<ObjectPool>(EnemyTemplate("Striker"), 0, &Holder.GetTransform());
    std::unique_ptr<ObjectPool> Patrol = std::make_unique<ObjectPool>(EnemyTemplate("Patrol"), 0, &Holder.GetTransform());

    Pairs Entries(std::vector<std::pair<std::string, ObjectPool*>> keys) {
        Pairs pairs;
        // The pairs own their factories through unique pointers and can't be copied, so they are
        // added one at a time instead of through an initializer list.
        for (auto& [key, pool] : keys) pairs.emplace_back(key, std::make_unique<PoolFactory<Enemy>>(*pool));
        return pairs;
    }
};

TEST_F(FactoryProviderTest, ProvideGivesTheFactoryOfTheKeysPool) {
    FactoryProvider<Enemy> provider(Entries({{"Striker", Striker.get()}, {"Patrol", Patrol.get()}}));
    EXPECT_EQ(provider.Provide("Striker").Create()->Owner().Name, "Striker");
    EXPECT_EQ(provider.Provide("Patrol").Create()->Owner().Name, "Patrol");
    // Asking twice must give the same factory, not a fresh one per call.
    EXPECT_EQ(&provider.Provide("Patrol"), &provider.Provide("Patrol"));
}

TEST_F(FactoryProviderTest, UnknownKeyRaisesKeyNotFoundNamingTheKey) {
    FactoryProvider<Enemy> provider(Entries({{"Striker", Striker.get()}}));
    // "Patrol" has a pool in the fixture but no entry in this provider, and "striker" differs from
    // the entered key only in case.
    for (std::string key : {"Patrol", "", "striker"}) {
        try {
            provider.Provide(key);
            ADD_FAILURE() << "no error for '" << key << "'";
        } catch (const std::out_of_range& error) {
            // The quotes are part of the search, so the empty key is tested too: the message must
            // contain ''.
            EXPECT_NE(std::string(error.what()).find("'" + key + "'"), std::string::npos) << error.what();
        }
    }
}

TEST_F(FactoryProviderTest, TwoEntriesWithOneKeyFailToBuild) {
    // The pools differ, so accepting both entries would leave it unclear which one the key means.
    EXPECT_THROW(FactoryProvider<Enemy>(Entries({{"Striker", Striker.get()}, {"Striker", Patrol.get()}})),
                 std::invalid_argument);
}

} // namespace
