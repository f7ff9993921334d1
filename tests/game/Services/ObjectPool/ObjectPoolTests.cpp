/*
 * Exercises the object pool with real game objects in a running application: how it fills, hands
 * out, takes back and grows. The pools parent their instances to the fixture's Holder, so tests
 * can list them with Instances() and compare addresses with what GetFreeElement gives. Instances
 * normally go back through their PoolDestroyable, which destroys the object instead when there is
 * no pool. The last test covers MonoObjectPool, which builds such a pool on the first request and
 * then keeps it.
 */
#include "Services/ObjectPool/MonoObjectPool.h"
#include "Services/ObjectPool/ObjectPool.h"
#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using Services::ObjectPool::MonoObjectPool;
using Services::ObjectPool::ObjectPool;
using Services::ObjectPool::PoolDestroyable;

namespace {

struct Dependency {};

// Counts its set-up and remembers whether the container reached it first.
struct Probe : Component {
    Dependency* Injected = nullptr;
    bool InjectedBeforeAwake = false;
    int Awakes = 0;
    void Inject(Container& container) override { Injected = &container.Resolve<Dependency>(); }
    void Awake() override {
        ++Awakes;
        // Injected is still null here if the container has not come first, and a later Inject does
        // not change the flag.
        InjectedBeforeAwake = Injected != nullptr;
    }
};

// Adds nothing but the Probe, so a PoolDestroyable found on an instance was put there by the pool.
Template ProbeTemplate(std::string name = "Enemy") {
    return Template{std::move(name), [](GameObject& root) { root.AddComponent<Probe>(); }};
}

class ObjectPoolTest : public ::testing::Test {
protected:
    Application App;
    GameObject& Holder = GameObject::Create("Holder");
    Container Scope;

    // The container test compares addresses with a second Resolve, so the binding has to give the
    // same object each time.
    void SetUp() override { Scope.Bind<Dependency>(); }

    // Lists the Holder's children in their order, which the tests take as the order of creation.
    std::vector<GameObject*> Instances() {
        std::vector<GameObject*> result;
        for (Transform* child : Holder.GetTransform().Children()) result.push_back(&child->Owner());
        return result;
    }

    static void Return(GameObject& instance) { instance.GetComponent<PoolDestroyable>()->DestroyObject(); }
};

TEST_F(ObjectPoolTest, StartCountInstancesWaitInactiveAndAreHandedOutInCreationOrderThenOneMoreIsMade) {
    ObjectPool pool(ProbeTemplate(), 3, &Holder.GetTransform());
    auto made = Instances();
    ASSERT_EQ(made.size(), 3u);
    for (GameObject* instance : made) {
        EXPECT_FALSE(instance->ActiveSelf());
        EXPECT_EQ(instance->GetComponent<Probe>()->Awakes, 0) << "a free instance stays asleep";
    }

    for (GameObject* expected : made) {
        GameObject& handed = pool.GetFreeElement();
        EXPECT_EQ(&handed, expected);
        EXPECT_TRUE(handed.ActiveSelf());
    }
    // All three prepared instances are in use, so the fourth request makes a new one. It is added
    // as the last child and is awake already when it is handed out.
    GameObject& fourth = pool.GetFreeElement();
    EXPECT_EQ(Instances().size(), 4u);
    EXPECT_EQ(Instances().back(), &fourth);
    EXPECT_TRUE(fourth.ActiveSelf());
    EXPECT_EQ(fourth.GetComponent<Probe>()->Awakes, 1);
}

TEST_F(ObjectPoolTest, ReturnedInstancesComeBackOldestFirstAndAreSetUpOnlyOnce) {
    ObjectPool pool(ProbeTemplate(), 0, &Holder.GetTransform());
    GameObject& a = pool.GetFreeElement();
    GameObject& b = pool.GetFreeElement();
    Return(a);
    Return(b);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());

    // Instance a went back before b, so it comes out first. Both requests are served from returned
    // instances: the Holder still has two children, and a has not been woken a second time.
    EXPECT_EQ(&pool.GetFreeElement(), &a);
    EXPECT_EQ(&pool.GetFreeElement(), &b);
    EXPECT_EQ(Instances().size(), 2u);
    EXPECT_EQ(a.GetComponent<Probe>()->Awakes, 1);
}

TEST_F(ObjectPoolTest, TemplateWithoutPoolDestroyableGetsOneThatReturnsTheInstance) {
    ObjectPool pool(ProbeTemplate(), 1, &Holder.GetTransform());
    GameObject& instance = pool.GetFreeElement();
    ASSERT_EQ(instance.GetComponents<PoolDestroyable>().size(), 1u);

    Return(instance);
    EXPECT_FALSE(instance.ActiveSelf());
    EXPECT_EQ(&pool.GetFreeElement(), &instance);
}

TEST_F(ObjectPoolTest, EveryAuthoredPoolDestroyableIsGivenThePoolAndNoneIsAdded) {
    Template twice{"Room", [](GameObject& root) {
                       root.AddComponent<PoolDestroyable>();
                       root.AddComponent<PoolDestroyable>();
                   }};
    ObjectPool pool(twice, 0, &Holder.GetTransform());
    GameObject& instance = pool.GetFreeElement();
    auto destroyables = instance.GetComponents<PoolDestroyable>();
    ASSERT_EQ(destroyables.size(), 2u);

    // Returns the instance through each component in turn. One that had not been given the pool
    // would destroy the object, and the next request would not get the same instance.
    destroyables[1]->DestroyObject();
    EXPECT_EQ(&pool.GetFreeElement(), &instance);
    destroyables[0]->DestroyObject();
    EXPECT_EQ(&pool.GetFreeElement(), &instance);
}

TEST_F(ObjectPoolTest, DestroyObjectWithoutPoolDestroysTheObject) {
    GameObject& loose = GameObject::Create("Loose");
    loose.AddComponent<PoolDestroyable>().DestroyObject();
    // The reference can still be taken after DestroyObject because the object is removed during
    // the tick.
    ObjectRef<GameObject> ref(loose);
    App.Tick(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectPoolTest, SecondReturnOfTheSameInstanceIsIgnoredWithAWarning) {
    ObjectPool pool(ProbeTemplate("Projectile"), 0, &Holder.GetTransform());
    GameObject& a = pool.GetFreeElement();
    ScopedLogCapture log;
    Return(a);
    Return(a);
    EXPECT_EQ(log->Count(LogLevel::Warning, "'Projectile' is already back in its pool"), 1);

    // Had the second return been queued as well, both of these requests would give a.
    GameObject& first = pool.GetFreeElement();
    GameObject& second = pool.GetFreeElement();
    EXPECT_EQ(&first, &a);
    EXPECT_NE(&second, &a) << "one instance must never serve two users";
}

TEST_F(ObjectPoolTest, ObjectThatThePoolNeverHandedOutIsLeftAlone) {
    ObjectPool pool(ProbeTemplate(), 0, &Holder.GetTransform());
    GameObject& stranger = GameObject::Create("Stranger");
    ScopedLogCapture log;
    // Called on the pool directly, since the stranger has no PoolDestroyable to go through.
    pool.TurnOffObject(stranger);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "'Stranger' was not handed out by this pool"));
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_NE(&pool.GetFreeElement(), &stranger);
}

TEST_F(ObjectPoolTest, FreeInstanceDestroyedBySomeoneElseIsNeverHandedOut) {
    ObjectPool pool(ProbeTemplate(), 2, &Holder.GetTransform());
    auto made = Instances();
    // Only marks the object, which still exists when the pool is next asked, so the pool has to
    // skip it by that mark and give made[1]. After the tick no free instance is left, and a new
    // one is made.
    GameObject::Destroy(*made[0]);
    EXPECT_EQ(&pool.GetFreeElement(), made[1]) << "pending destruction";
    App.Tick(0.02f);
    GameObject& next = pool.GetFreeElement();
    EXPECT_NE(&next, made[1]);
    EXPECT_TRUE(next.ActiveSelf());
}

TEST_F(ObjectPoolTest, InstancesMadeThroughTheContainerAreInjectedBeforeAwake) {
    struct Case {
        int StartCount;
        const char* Why;
    };
    // With a start count of 1 the instance exists asleep before the request; with 0 it is made
    // during the request. In both cases the dependency has to be there before the object wakes.
    for (Case c : {Case{1, "a free instance woken on hand-out"}, Case{0, "an instance made on demand"}}) {
        ObjectPool pool(ProbeTemplate(), c.StartCount, &Holder.GetTransform(), &Scope);
        Probe& probe = *pool.GetFreeElement().GetComponent<Probe>();
        EXPECT_EQ(probe.Injected, &Scope.Resolve<Dependency>()) << c.Why;
        EXPECT_TRUE(probe.InjectedBeforeAwake) << c.Why;
    }
}

TEST_F(ObjectPoolTest, PoolDestroyableLeftByAGonePoolDestroysItsObject) {
    ObjectRef<GameObject> instance;
    {
        ObjectPool pool(ProbeTemplate(), 0, &Holder.GetTransform());
        // The pool ends with this block while the instance lives on under the Holder, so its
        // PoolDestroyable must notice that the pool is gone and act as if it never had one.
        instance = ObjectRef<GameObject>(pool.GetFreeElement());
    }
    instance->GetComponent<PoolDestroyable>()->DestroyObject();
    App.Tick(0.02f);
    EXPECT_FALSE(instance);
}

// Goes back to its pool whenever it is switched off, as effects and projectiles do.
struct ReturnsWhenSwitchedOff : Component {
    // Returning an instance switches it off, which calls this and asks for a second return from
    // inside the first. The pool must still count the instance as free just once.
    void OnDisable() override { Owner().GetComponent<PoolDestroyable>()->DestroyObject(); }
};

TEST_F(ObjectPoolTest, AnInstanceThatReturnsItselfWhenSwitchedOffIsFreeOnceWhoeverSwitchesItOff) {
    struct Case {
        const char* Name;
        std::function<void(GameObject& instance, GameObject& holder)> SwitchOff;
    };
    const std::vector<Case> cases{
        {"returned to the pool", [](GameObject& instance, GameObject&) { Return(instance); }},
        {"switched off by its user", [](GameObject& instance, GameObject&) { instance.SetActive(false); }},
        {"its parent switched off",
         [](GameObject&, GameObject& holder) {
             // Switching the parent off disables the instance without clearing its own active
             // flag. The return that this sets off has to clear it, or the instance would be
             // active again once the parent is back on.
             holder.SetActive(false);
             holder.SetActive(true);
         }},
    };
    Template returning{"Effect", [](GameObject& root) { root.AddComponent<ReturnsWhenSwitchedOff>(); }};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        ObjectPool pool(returning, 0, &Holder.GetTransform());
        GameObject& instance = pool.GetFreeElement();
        testCase.SwitchOff(instance, Holder);
        EXPECT_FALSE(instance.ActiveSelf());

        // One instance is free, so the first request gets it and the second has to make another,
        // two in all. An instance queued twice would be given to both.
        GameObject& first = pool.GetFreeElement();
        GameObject& second = pool.GetFreeElement();
        EXPECT_EQ(&first, &instance);
        EXPECT_NE(&second, &instance) << "one instance must never serve two users";
        EXPECT_TRUE(first.ActiveInHierarchy());
        EXPECT_TRUE(second.ActiveInHierarchy());
        EXPECT_EQ(Instances().size(), 2u);
        // Empties the Holder so that the next case counts its instances from zero; the objects are
        // gone after the tick.
        for (Transform* child : Holder.GetTransform().Children()) GameObject::Destroy(child->Owner());
        App.Tick(0.02f);
    }
}

// A separate name for the suite, with the same fixture.
class MonoObjectPoolTest : public ObjectPoolTest {};

TEST_F(MonoObjectPoolTest, MakesItsPoolOnceAndInjectsOnlyWhenAsked) {
    for (bool injected : {true, false}) {
        auto& entry = GameObject::Create("Entry").AddComponent<MonoObjectPool>("Striker", ProbeTemplate(), injected, 2,
                                                                               &Holder.GetTransform());
        EXPECT_EQ(entry.Key(), "Striker");
        ObjectPool& pool = entry.GetObjectPool(Scope);
        // The second request must give the same pool. A second pool would bring two more
        // instances, making four under the Holder instead of two.
        EXPECT_EQ(&entry.GetObjectPool(Scope), &pool);
        EXPECT_EQ(Instances().size(), 2u) << "filled once, on the first request";

        Probe& probe = *pool.GetFreeElement().GetComponent<Probe>();
        // The container is passed in both passes, so the flag alone decides whether the probe is
        // injected.
        EXPECT_EQ(probe.Injected != nullptr, injected);
        for (Transform* child : Holder.GetTransform().Children()) GameObject::Destroy(child->Owner());
        App.Tick(0.02f);
    }
}

} // namespace
