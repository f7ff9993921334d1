/*
 * Checks the hand-out, a user's claim on one pooled instance that can give it back at most once.
 * Each test takes an instance from a pool, wraps it, and then lets it be returned, reused or
 * destroyed by another route. After that the claim must report that it is no longer held and must
 * leave the instance to whoever has it now.
 */
#include "Services/ObjectPool/HandOut.h"
#include "Services/ObjectPool/ObjectPool.h"
#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

using namespace Engine;
using Services::ObjectPool::HandOut;
using Services::ObjectPool::ObjectPool;
using Services::ObjectPool::PoolDestroyable;

namespace {

class HandOutTest : public ::testing::Test {
protected:
    Application App;
    ScopedLogCapture Log;
    GameObject& Holder = GameObject::Create("Holder");
    // Members are built in the order they are declared, so Holder must stand above Pool. A start
    // count of 0 means that the first request makes the instance.
    ObjectPool Pool{Template{"Enemy", [](GameObject&) {}}, 0, &Holder.GetTransform()};

    // Returns the instance behind the hand-out's back, as another piece of code would.
    static void Return(GameObject& instance) { instance.GetComponent<PoolDestroyable>()->DestroyObject(); }
};

TEST_F(HandOutTest, AHandOutGoesBackOnceAndOnlyWhileItIsStillTheUsers) {
    GameObject& instance = Pool.GetFreeElement();
    HandOut handOut(instance);
    EXPECT_TRUE(handOut.IsHeld());
    EXPECT_TRUE(handOut.Return());
    EXPECT_FALSE(instance.ActiveSelf());
    EXPECT_FALSE(handOut.IsHeld());
    EXPECT_FALSE(handOut.Return());
    EXPECT_TRUE(Log->Entries.empty()) << "the pool never saw a second return";
}

TEST_F(HandOutTest, AnInstanceThatCameBackAndWentToAnotherUserIsNoLongerHeld) {
    GameObject& instance = Pool.GetFreeElement();
    HandOut mine(instance);
    Return(instance);
    EXPECT_FALSE(mine.IsHeld());
    // The pool reuses the same object, so comparing addresses could not tell the two users apart.
    EXPECT_EQ(&Pool.GetFreeElement(), &instance);
    HandOut theirs(instance);
    EXPECT_FALSE(mine.Return());
    EXPECT_TRUE(instance.ActiveSelf());
    EXPECT_TRUE(theirs.IsHeld());
}

TEST_F(HandOutTest, DestroyedUnpooledAndPoolLessInstances) {
    GameObject& destroyed = Pool.GetFreeElement();
    HandOut gone(destroyed);
    GameObject::Destroy(destroyed);
    // Destruction is only requested at this point, yet the return is already refused; after the
    // tick the object is gone and Instance() gives null.
    EXPECT_FALSE(gone.Return());
    App.Tick(0.02f);
    EXPECT_FALSE(gone.IsHeld());
    EXPECT_EQ(gone.Instance(), nullptr);

    GameObject& plain = GameObject::Create("Plain");
    EXPECT_FALSE(HandOut(plain).Return()) << "without a PoolDestroyable it is skipped";
    EXPECT_TRUE(plain.ActiveSelf());

    GameObject& loose = GameObject::Create("Loose");
    loose.AddComponent<PoolDestroyable>();
    HandOut looseHandOut(loose);
    EXPECT_TRUE(looseHandOut.Return()) << "one that belongs to no pool is destroyed";
    EXPECT_TRUE(loose.IsDestroyRequested());
}

} // namespace
