/*
 * Checks that switching an obstacle's Activity changes its layer, the look of its parts and its
 * animator flag together. Each table row builds an obstacle through ObstacleWorld, applies its
 * switches in order and compares the end state. Two further tests cover a renderer destroyed
 * before the switch and where the layer numbers come from.
 */
#include "tests/game/GamePlay/Entities/Enemies/ObstacleTestWorld.h"

#include "engine/Core/Log.h"
#include "engine/Physics/PhysicsSettings.h"

#include <optional>

namespace ObstacleTests {
namespace {

using GamePlay::Entities::Enemies::Skill::Activity;

enum class Switch { Activate, Deactivate };

// One obstacle set-up, the switches applied to it and the state expected after the last one;
// states in between are not checked.
struct SwitchCase {
    std::string Name;
    int Renderers;
    bool WithAnimator;
    std::vector<std::string> Parameters;
    std::vector<Switch> Switches;
    int Layer;
    float Alpha;
    bool Transparent;
    // The animator's "SwitchActivity" afterwards; none when the animator does not declare it.
    std::optional<bool> SwitchActivity;
};

// The flag is true for the inactive look: Deactivate then Activate ends on layer 8 with alpha 1
// and the flag false. In the NoRenderer row the alpha and transparency are never compared, as
// there is no part to visit.
const SwitchCase SWITCHES[] = {
    {"InactiveLookOnEveryRenderer", 3, true, {"SwitchActivity"}, {Switch::Deactivate}, 9, 0.3f, true, true},
    {"ActiveLookAgain", 3, true, {"SwitchActivity"}, {Switch::Deactivate, Switch::Activate}, 8, 1.0f, false, false},
    {"ActiveFromTheTemplatesLook", 1, true, {"SwitchActivity"}, {Switch::Activate}, 8, 1.0f, false, false},
    {"AnimatorWithoutTheParameter", 2, true, {"IsMoving"}, {Switch::Deactivate}, 9, 0.3f, true, std::nullopt},
    {"NoAnimator", 1, false, {}, {Switch::Activate, Switch::Deactivate}, 9, 0.3f, true, std::nullopt},
    {"NoRenderer", 0, true, {"SwitchActivity"}, {Switch::Deactivate}, 9, 0, true, true},
};

class ActivitySwitching : public ObstacleWorld, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ActivitySwitching, SetsLookLayerAndAnimatorTogether) {
    const SwitchCase& test = GetParam();
    // Capture starts before the obstacle is made, so warnings from its initialisation count too.
    Engine::ScopedLogCapture log;
    Engine::GameObject& object = MakeObstacle(test.Renderers, test.WithAnimator, test.Parameters);
    Activity& activity = Obstacle(object).Activity();
    for (Switch change : test.Switches) change == Switch::Activate ? activity.Activate() : activity.Deactivate();

    EXPECT_EQ(object.Layer(), test.Layer);
    for (Engine::MeshRenderer* renderer : Renderers(object)) {
        const Engine::Material& material = renderer->GetMaterial();
        EXPECT_FLOAT_EQ(material.Colour.w, test.Alpha);
        EXPECT_EQ(material.Transparent, test.Transparent);
        EXPECT_EQ(material.DepthWrite, !test.Transparent);
        // Only the alpha changes.
        EXPECT_EQ(glm::vec3(material.Colour), glm::vec3(0.8f, 0.2f, 0.1f));
        // The object's own layer switches, not its parts'.
        EXPECT_EQ(renderer->Owner().Layer(), 0);
    }
    // The template's material, shared by every obstacle, is left as it was.
    EXPECT_FLOAT_EQ(SharedPaint->Colour.w, 1.0f);
    EXPECT_FALSE(SharedPaint->Transparent);
    // The flag is read only if there is an animator and the row expects a value, which leaves out
    // NoAnimator and AnimatorWithoutTheParameter.
    if (Engine::Animator* animator = activity.Animator(); animator && test.SwitchActivity) {
        EXPECT_EQ(animator->GetBool(Engine::Animator::StringToHash("SwitchActivity")), *test.SwitchActivity);
    }
    EXPECT_FALSE(log->Contains(Engine::LogLevel::Warning, "Animator")) << "no call on a missing parameter";
}

INSTANTIATE_TEST_SUITE_P(Looks, ActivitySwitching, ::testing::ValuesIn(SWITCHES),
                         [](const auto& info) { return info.param.Name; });

TEST_F(ObstacleWorld, ActivitySkipsARendererThatIsGone) {
    Engine::GameObject& object = MakeObstacle(3);
    // Collected before the destruction; afterwards parts[1] must not be dereferenced.
    std::vector<Engine::MeshRenderer*> parts = Renderers(object);
    Engine::GameObject::Destroy(parts[1]->Owner());
    App.Tick(FRAME);

    Obstacle(object).Activity().Deactivate();
    // The layer still switches, and the parts on both sides of the gap fade, so the missing one
    // does not end the pass early.
    EXPECT_EQ(object.Layer(), 9);
    EXPECT_FLOAT_EQ(parts[0]->GetMaterial().Colour.w, 0.3f);
    EXPECT_FLOAT_EQ(parts[2]->GetMaterial().Colour.w, 0.3f);
}

TEST(ActivityLayers, FollowTheInstalledLayerNamesElseTheirNumbers) {
    Engine::PhysicsSettings settings;
    // 12 and 13 differ from the 8 and 9 in the table above, so a match here has to come from the
    // names.
    settings.LayerNames[12] = "Obstacle";
    settings.LayerNames[13] = "InactiveObstacle";
    Engine::Physics::Install(settings);
    Activity named;
    EXPECT_EQ(named.ActiveLayerID(), 12);
    EXPECT_EQ(named.InactiveLayerID(), 13);

    // With no names installed the class constants apply. This also clears the named layers for
    // later tests, since no fixture does it here.
    Engine::Physics::Install({});
    Activity unnamed;
    EXPECT_EQ(unnamed.ActiveLayerID(), Activity::ACTIVE_LAYER_ID);
    EXPECT_EQ(unnamed.InactiveLayerID(), Activity::INACTIVE_LAYER_ID);
}

} // namespace
} // namespace ObstacleTests
