/*
 * Checks the cycle that switches an obstacle between a visible and an invisible state. A table of
 * spans is played by stepping game time to each sample and reading the layer, the material's alpha
 * and the animator flag. The single tests cover a stopped game, a switched-off object, Dispose,
 * and an object destroyed while its cycle still runs.
 */
#include "tests/game/GamePlay/Entities/Enemies/ObstacleTestWorld.h"

#include "GamePlay/Entities/Enemies/Skill/TurnOffOn.h"

#include "engine/Platform/Random.h"

namespace ObstacleTests {
namespace {

using GamePlay::Entities::Enemies::Skill::TurnOffOn;

// The obstacle stays on this layer until the first switch, so it marks samples taken before the
// cycle has changed anything.
constexpr int TEMPLATE_LAYER = 0;
constexpr int ACTIVE = 8;
constexpr int INACTIVE = 9;

// The layer the obstacle is on at a moment after the cycle started.
struct Sample {
    float At;
    int Layer;
};

struct BlinkCase {
    std::string Name;
    glm::vec2 ActivityTime;
    glm::vec2 InactivityTime;
    std::vector<Sample> Samples;
};

// In the first row the obstacle waits 1 s on its template layer, appears at 1 s, disappears 3 s
// later at 4, reappears at 5, and so on. The default row draws its spans from a range, so its
// samples only bracket the switches: the first between 3.9 and 5.1 s, the second between 7.9 and
// 10.1 s.
const BlinkCase BLINKS[] = {
    // Visible spans come from the inactivity range and invisible ones from the activity range.
    {"OneSecondOffThreeOn", {1, 1}, {3, 3},
     {{0.5f, TEMPLATE_LAYER}, {1.1f, ACTIVE}, {3.9f, ACTIVE}, {4.1f, INACTIVE}, {4.9f, INACTIVE}, {5.1f, ACTIVE},
      {7.9f, ACTIVE}, {8.1f, INACTIVE}, {9.1f, ACTIVE}}},
    {"ShortVisibleSpans", {2, 2}, {0.5f, 0.5f},
     {{1.9f, TEMPLATE_LAYER}, {2.1f, ACTIVE}, {2.4f, ACTIVE}, {2.6f, INACTIVE}, {4.4f, INACTIVE}, {4.6f, ACTIVE},
      {5.1f, INACTIVE}}},
    {"DefaultRanges", TurnOffOn::DEFAULT_RANGE, TurnOffOn::DEFAULT_RANGE,
     {{3.9f, TEMPLATE_LAYER}, {5.1f, ACTIVE}, {7.9f, ACTIVE}, {10.1f, INACTIVE}}},
};

class Blinking : public ObstacleWorld, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(Blinking, AppearsAndDisappearsOnItsSpans) {
    // Fixes the random draws, so a row with a real range plays the same spans on each run.
    Engine::Random::Seed(7);
    Engine::GameObject& object = MakeObstacle(1, true, {"SwitchActivity"});
    TurnOffOn cycle(*Runner, Obstacle(object).Activity());
    cycle.Init(GetParam().ActivityTime, GetParam().InactivityTime);
    double start = Now();
    for (const Sample& sample : GetParam().Samples) {
        StepFor(static_cast<float>(start + sample.At - Now()));
        EXPECT_EQ(object.Layer(), sample.Layer) << "at " << sample.At << " s";
        // Colour and flag are compared only once a first switch has set them.
        if (sample.Layer == TEMPLATE_LAYER) continue;
        bool visible = sample.Layer == ACTIVE;
        EXPECT_FLOAT_EQ(Renderers(object)[0]->GetMaterial().Colour.w, visible ? 1.0f : 0.3f) << "at " << sample.At;
        EXPECT_EQ(Obstacle(object).Activity().Animator()->GetBool(Engine::Animator::StringToHash("SwitchActivity")),
                  !visible);
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, Blinking, ::testing::ValuesIn(BLINKS), [](const auto& info) { return info.param.Name; });

TEST_F(ObstacleWorld, BlinkingStandsStillWhileTheGameIsStoppedAndGoesOnInThePool) {
    Engine::GameObject& object = MakeObstacle();
    TurnOffOn cycle(*Runner, Obstacle(object).Activity());
    cycle.Init({1, 1}, {3, 3});
    Engine::Time::SetTimeScale(0);
    // Twice the first span: if the cycle ran on real time, the obstacle would have appeared by
    // now.
    StepFor(2);
    EXPECT_EQ(object.Layer(), TEMPLATE_LAYER);
    Engine::Time::SetTimeScale(1);
    // Back in its pool (switched off) it keeps switching.
    object.SetActive(false);
    StepFor(1.1f);
    EXPECT_EQ(object.Layer(), ACTIVE);
}

TEST_F(ObstacleWorld, BlinkingEndsOnDispose) {
    Engine::GameObject& object = MakeObstacle();
    TurnOffOn cycle(*Runner, Obstacle(object).Activity());
    cycle.Dispose();  // never started: nothing happens
    cycle.Init({1, 1}, {1, 1});
    StepFor(1.1f);
    ASSERT_EQ(object.Layer(), ACTIVE);
    cycle.Dispose();
    EXPECT_FALSE(cycle.IsRunning());
    // A cycle still running would switch at about 2, 3 and 4 s. That is an odd number of switches,
    // so it would end on the other layer and be noticed.
    StepFor(3);
    EXPECT_EQ(object.Layer(), ACTIVE);
}

TEST_F(ObstacleWorld, BlinkingNeverOutlivesItsObstacle) {
    auto object = &MakeObstacle();
    size_t idle = App.Routines().Count();
    auto cycle = std::make_unique<TurnOffOn>(*Runner, Obstacle(*object).Activity());
    cycle->Init({1, 1}, {1, 1});
    EXPECT_EQ(App.Routines().Count(), idle + 1);
    // Its owner forgot to stop it: the cycle still ends with the obstacle's object.
    Engine::GameObject::Destroy(*object);
    StepFor(0.1f);
    EXPECT_EQ(App.Routines().Count(), idle);
    // Runs past the moments when the next switches were due, so a leftover routine would get its
    // chance to touch the destroyed obstacle.
    StepFor(3);
}

} // namespace
} // namespace ObstacleTests
