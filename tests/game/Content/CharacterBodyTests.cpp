#include "Content/CharacterContent.h"
#include "Services/ColliderService.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Engine;

struct Volume : Component {};

// Whether the character stands in a volume (the dome's exit test) is judged by the core of its
// scale / 2.5 around its position. That core lies inside the body: a volume clear of the body on
// any side is clear of the core too, so the body's leaving a volume is its leaving for the test.
TEST(CharacterBody, AVolumeClearOfTheShippedBodyOnAnySideIsClearOfItsCore) {
    Application app;
    PhysicsWorld world;
    app.AddSystem(world);
    ScopedLogCapture log;
    GameObject& character = Instantiate(Content::CharacterContent::CharacterTemplate({}));
    const glm::vec3 centre{3.0f, 0.0f, -2.0f};
    character.GetTransform().SetPosition(centre);

    constexpr float VOLUME_RADIUS = 0.05f;
    const float clear = Content::CharacterContent::BODY_RADIUS + VOLUME_RADIUS + 0.01f;
    // Placed and sized before its collider is made, as a volume dropped where it stays: the
    // collider's sphere of radius 0.5 scaled down.
    auto volumeAt = [&](const glm::vec3& position) -> GameObject& {
        GameObject& object = GameObject::Create("Volume");
        object.GetTransform().SetPosition(position);
        object.GetTransform().LocalScale = glm::vec3(VOLUME_RADIUS / 0.5f);
        object.AddComponent<Volume>();
        object.AddComponent<SphereCollider>().IsTrigger = true;
        return object;
    };
    for (float degrees : {0.0f, 30.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 300.0f, 315.0f}) {
        SCOPED_TRACE(std::to_string(degrees) + " degrees");
        const glm::vec3 direction = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
        GameObject& outside = volumeAt(centre + direction * clear);
        EXPECT_FALSE(Services::ColliderService::IsComponentInsideCollider<Volume>(character)) << "clear of the body";
        outside.SetActive(false);
        // A volume reaching into the body's middle is in its core.
        GameObject& inside = volumeAt(centre + direction * 0.2f);
        EXPECT_TRUE(Services::ColliderService::IsComponentInsideCollider<Volume>(character)) << "in the middle";
        inside.SetActive(false);
    }
}

} // namespace
