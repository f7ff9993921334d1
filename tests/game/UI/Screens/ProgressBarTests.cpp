/*
 * Checks how the bars of the intro screen and the loading popup move to a new value: by a tween
 * that starts from the present fill, follows the game's time scale and ends exactly on the target.
 * The fixture puts either bar behind one update function and one fill image, so the same test
 * bodies run for both. A separate test covers the intro screen's Init.
 */
#include "game/UI/UIWorld.h"

#include "UI/Popups/Variables/LoadingPopup.h"
#include "UI/Screens/Intro/IntroScreen.h"

#include "engine/Tween/Ease.h"

#include <gtest/gtest.h>

#include <functional>

using namespace UITests;
using Content::UIContent;

namespace {

// The intro bar and the loading popup's bar move the same way.
struct Bar {
    std::function<void(float)> UpdateProgress;
    Engine::Image* Fill = nullptr;
};

enum class BarKind { Intro, Loading };

class ProgressBarTest : public ::testing::TestWithParam<BarKind> {
protected:
    ProgressBarTest() {
        if (GetParam() == BarKind::Intro) {
            auto& object = Engine::Instantiate(UIContent::IntroScreenTemplate(UIContent::Load()));
            auto* intro = object.GetComponent<UI::Screens::Intro::IntroScreen>();
            intro->Init();
            Subject.UpdateProgress = [intro](float value) { intro->UpdateProgress(value); };
            Subject.Fill = Fill(object);
        } else {
            World.Popups().ShowPopup(UI::Popups::PopupTypes::Loading);
            // The manager hands out a general popup, and UpdateProgress is reached through the
            // concrete type.
            auto* loading = dynamic_cast<UI::Popups::Variables::LoadingPopup*>(
                World.Popups().GetPopup(UI::Popups::PopupTypes::Loading));
            loading->Init();
            Subject.UpdateProgress = [loading](float value) { loading->UpdateProgress(value); };
            Subject.Fill = Fill(loading->Owner());
        }
    }

    static Engine::Image* Fill(Engine::GameObject& root) {
        return Engine::UITesting::FindByPath(root, "SafeArea/ProgressBar/Fill")->GetComponent<Engine::Image>();
    }

    float Shown() { return Subject.Fill->FillAmount; }

    UIWorld World;
    Bar Subject;
};

TEST_P(ProgressBarTest, ANewValueRestartsTheTweenFromWhereTheBarStands) {
    EXPECT_EQ(Subject.Fill->Fill, Engine::FillMethod::Horizontal);
    Subject.UpdateProgress(0.5f);
    World.Run(0.1f);
    float reached = Shown();
    EXPECT_GT(reached, 0.0f);
    // A quarter of the way InOutQuad gives 2 * 0.25 * 0.25 = 0.125, so the limit is 0.0625: after
    // 0.1 s the bar must still be in the slow start of its ease.
    EXPECT_LT(reached, 0.5f * Engine::EaseValue(Engine::Ease::InOutQuad, 0.25f));

    Subject.UpdateProgress(1.0f);
    World.Frame(); // a new tween starts counting on the next frame
    EXPECT_NEAR(Shown(), reached, 0.01f);
    // The two runs bracket the tween's length, counted from the restart: unfinished after about
    // 0.4 s, finished after about 0.52 s.
    World.Run(0.4f);
    EXPECT_LT(Shown(), 1.0f);
    World.Run(0.12f);
    EXPECT_FLOAT_EQ(Shown(), 1.0f);
}

TEST_P(ProgressBarTest, TheSameValueLeavesTheBarInPlace) {
    Subject.UpdateProgress(0.3f);
    World.Run(0.6f);
    Subject.UpdateProgress(0.3f);
    // Looks at every frame, as a bar that dropped and climbed back would pass a check made at the
    // end alone.
    for (int frame = 0; frame < 40; ++frame) {
        World.Frame();
        EXPECT_FLOAT_EQ(Shown(), 0.3f);
    }
}

TEST_P(ProgressBarTest, AStoppedGameHoldsTheBar) {
    // The time scale is global engine state, so it is put back to 1 before the second half, where
    // the held tween then runs to its end.
    Engine::Time::SetTimeScale(0);
    Subject.UpdateProgress(0.8f);
    World.Run(1.0f);
    EXPECT_FLOAT_EQ(Shown(), 0.0f);
    Engine::Time::SetTimeScale(1);
    World.Run(0.6f);
    EXPECT_FLOAT_EQ(Shown(), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Bars, ProgressBarTest, ::testing::Values(BarKind::Intro, BarKind::Loading),
                         [](const auto& info) { return info.param == BarKind::Intro ? "Intro" : "Loading"; });

TEST(IntroScreen, InitFitsTheSafeAreaAndStartsFromZero) {
    UIWorld world;
    Engine::Screen::SetSize(2400, 1080);
    Engine::Screen::SetSafeArea({44, 0, 2356, 1080});
    auto& object = Engine::Instantiate(UIContent::IntroScreenTemplate(UIContent::Load()));
    auto* fill = Engine::UITesting::FindByPath(object, "SafeArea/ProgressBar/Fill")->GetComponent<Engine::Image>();
    // A fill left over from before, so that the zero at the end can only be the work of Init.
    fill->FillAmount = 0.6f;
    object.GetComponent<UI::Screens::Intro::IntroScreen>()->Init();
    auto* safeArea = Engine::UITesting::FindByPath(object, "SafeArea")->GetComponent<Engine::RectTransform>();
    EXPECT_NEAR(safeArea->AnchorMin.x, 44.0f / 2400.0f, 1e-6f);
    // Long enough for a tween to finish, which shows that nothing moves the bar away from zero
    // afterwards.
    world.Run(0.6f);
    EXPECT_FLOAT_EQ(fill->FillAmount, 0.0f);
}

} // namespace
