/*
 * Checks whether a character is standing inside a volume that carries a given component. Each test
 * places a character and box triggers in a physics world, then asks the service whether one of the
 * overlapping colliders has the marker component. The cases cover the reach of the tested region
 * on each axis, colliders without the component, and leaving out the volume that asks.
 */
#include "Services/ColliderService.h"

#include "engine/App/Application.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Field : Component {};

class ColliderServiceTest : public ::testing::Test {
protected:
    // The world has to be a system of the application before a test creates colliders, and both
    // members are already built when this body runs.
    ColliderServiceTest() { App.AddSystem(World); }

    Application App;
    PhysicsWorld World;
};

TEST_F(ColliderServiceTest, CountsOnlyCollidersOverlappingTheScaledCoreOfTheObject) {
    // Core half extents: scale / 2.5 = (1, 0.4, 2) around (10, 0, 0); the object itself, a unit
    // shape scaled, reaches 1.25 along x.
    auto& character = GameObject::Create("Character");
    character.GetTransform().LocalPosition = {10, 0, 0};
    character.GetTransform().LocalScale = {2.5f, 1, 5};
    character.AddComponent<CapsuleCollider>();

    struct Case {
        const char* Name;
        glm::vec3 Position;
        bool CarriesField;
        bool Expected;
    };
    // Worked along x: a unit box centred at 11.6 starts at 11.1, past the core's edge at 11 but
    // within the object's own reach of 11.25, so it must not count.
    const std::vector<Case> cases{
        {"field inside along z", {10, 0, 1.8f}, true, true},
        {"field touching only the outer part along x", {11.6f, 0, 0}, true, false},
        {"field high above still counts: height takes no part", {10.5f, 30, 0}, true, true},
        {"plain collider inside", {10.5f, 0, 0}, false, false},
    };
    EXPECT_FALSE(Services::ColliderService::IsComponentInsideCollider<Field>(character));
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        auto& volume = GameObject::Create("Volume");
        volume.GetTransform().LocalPosition = testCase.Position;
        volume.AddComponent<BoxCollider>().IsTrigger = true;
        if (testCase.CarriesField) volume.AddComponent<Field>();

        EXPECT_EQ(Services::ColliderService::IsComponentInsideCollider<Field>(character), testCase.Expected);
        // Switched off so that it cannot answer for the next case: the first field left active
        // would turn the last case true.
        volume.SetActive(false);
    }
}

TEST_F(ColliderServiceTest, TheVolumeThatAsksIsLeftOutAndAnotherStillCounts) {
    auto& character = GameObject::Create("Character");
    character.AddComponent<CapsuleCollider>();
    auto& asking = GameObject::Create("Asking");
    asking.AddComponent<BoxCollider>().IsTrigger = true;
    const Field& self = asking.AddComponent<Field>();
    EXPECT_TRUE(Services::ColliderService::IsComponentInsideCollider<Field>(character));
    EXPECT_FALSE(Services::ColliderService::IsComponentInsideCollider<Field>(character, &self)) << "only itself";

    auto& other = GameObject::Create("Other");
    other.GetTransform().LocalPosition = {0.1f, 0, 0};
    other.AddComponent<BoxCollider>().IsTrigger = true;
    other.AddComponent<Field>();
    EXPECT_TRUE(Services::ColliderService::IsComponentInsideCollider<Field>(character, &self)) << "another one";
}

} // namespace
