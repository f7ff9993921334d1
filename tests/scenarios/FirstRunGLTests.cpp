// The first run as a new player sees it, drawn offscreen through the battle's own camera rig with
// the UI on top: the real first launch into the first-run battle, the joystick held and the
// spell buttons tapped by hand. The pictures stay in the build folder for a look.
#include "support/OffscreenFrames.h"
#include "support/Screenshots.h"
#include "support/FirstRunPlayer.h"

#include "Content/BattleUIContent.h"
#include "Content/TutorialContent.h"
#include "UI/Popups/Variables/Result/ResultPopup.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopup.h"

#include "engine/UI/Spotlight.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using UI::Popups::Variables::Tutorial::TutorialPopup;
using UI::Popups::Variables::Tutorial::TutorialPopupStepType;

// Adds the three colour channels and leaves alpha out, so results run from 0 to 765: (100, 150,
// 50) gives 300. The margins in the tests below are on this scale, not on that of a single
// channel.
int Brightness(glm::u8vec4 colour) { return int(colour.x) + int(colour.y) + int(colour.z); }

// Bases are destroyed in reverse order, so FirstRunPlayer, listed last, goes while OffscreenFrames
// still exists. Keep that order when adding a base.
class FirstRunLook : public TestSupport::OffscreenFrames, public ::testing::Test, public TestSupport::FirstRunPlayer {
protected:
    // The frames open first, so a machine without a context skips before any game is launched.
    // ScreenSize has to be set before the launch, so that the game starts at the size of the
    // pictures.
    void SetUp() override {
        std::string why;
        if (!OpenFrames(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        ScreenSize = Size;
        ASSERT_TRUE(LaunchAsANewPlayer());
    }
    // GoogleTest calls this after a skipped or failed SetUp too, so it also runs when no frames
    // were opened.
    void TearDown() override { ReleaseSprites(); }

    Engine::Bitmap Draw() { return DrawFrame(App, Frame); }
    // A missing object yields a marker text, so the comparison fails with a readable message
    // instead of a null dereference. The popup itself must already be open.
    std::string AdvisorText() {
        Engine::GameObject* text = Engine::UITesting::FindByPath(Popup()->Owner(), Content::TutorialContent::ADVISOR_TEXT);
        return text ? text->GetComponent<Engine::Text>()->Value : "<missing>";
    }
    // A path that isn't found counts as not shown, just like an object that is inactive itself or
    // through a parent.
    bool ResultShows(const char* path) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(Result()->Owner(), path);
        return object && object->ActiveInHierarchy();
    }
};

TEST_F(FirstRunLook, AtTheFirstZoneTheAdvisorSpeaksAndTheSpotlightLightsTheDeactivationButton) {
    // The joystick step: its two messages pass as the character starts and stops.
    ASSERT_TRUE(RunUntil([&] { return Step() == TutorialPopupStepType::Joystick; }, 10));
    ASSERT_TRUE(WalkUntil([&] { return HeroAt().x > 6; }));
    RunFor(0.5f);
    // The reference picture, taken before the first zone brings up the overlay. The checks below
    // sample both pictures at the same elements, which works as long as the HUD stays in place
    // between them.
    const Engine::Bitmap before = Draw();
    ASSERT_TRUE(ReachTheFirstZone());
    RunFor(0.5f);
    const Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "first_run_spotlight.png");

    EXPECT_EQ(AdvisorText(), "An obstacle blocks the way. Tap the deactivation spell to fire at it and switch it off.");
    Engine::GameObject* overlay = Engine::UITesting::FindByPath(Popup()->Owner(), Content::TutorialContent::POINT_OBJECT);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->ActiveInHierarchy());
    auto* spotlight = overlay->GetComponentInChildren<Engine::Spotlight>();
    ASSERT_NE(spotlight, nullptr);
    const Engine::Rect button = ButtonObject(2).GetComponent<Engine::RectTransform>()->CanvasRect();
    EXPECT_NEAR(spotlight->Center.x, button.Center().x, 1.0f) << "the hole over the deactivation button";
    EXPECT_NEAR(spotlight->Center.y, button.Center().y, 1.0f);
    // Half the width reaches the button's left and right edges: a button 120 wide needs a radius
    // of at least 60.
    EXPECT_GE(spotlight->Radius, button.Width * 0.5f) << "wide enough for the whole button";

    Engine::GameObject& hud = Hud->Owner();
    // Only a loss of brightness counts: with 400 before, anything above 370 passes.
    EXPECT_GT(Brightness(UiPixel(shot, ButtonObject(2), {0.5f, 0.5f})),
              Brightness(UiPixel(before, ButtonObject(2), {0.5f, 0.5f})) - 30)
        << "the lit button shows as bright as without the overlay";
    // Less than half as bright, plus 10 so that a nearly black button can still pass: 300 before
    // allows up to 159, and 0 before allows up to 9.
    EXPECT_LT(Brightness(UiPixel(shot, ButtonObject(0), {0.5f, 0.5f})),
              Brightness(UiPixel(before, ButtonObject(0), {0.5f, 0.5f})) / 2 + 10)
        << "the teleportation button beside it lies in the dark";
    // No allowance here, so the sampled spot must be visibly lit in the first picture; from a
    // black one, nothing could be darker.
    EXPECT_LT(Brightness(UiPixel(shot, hud, {0.5f, 0.3f})), Brightness(UiPixel(before, hud, {0.5f, 0.3f})) / 2)
        << "so does the corridor";
    // Gold has far more red than blue, while a grey or white pixel has equal amounts and fails.
    // The sum is computed as int, so adding 80 can't wrap around.
    const glm::u8vec4 hand = UiPixel(shot, Popup()->Owner(), Content::TutorialContent::HAND, {0.5f, 0.2f});
    EXPECT_GT(hand.x, hand.z + 80) << "the gold hand points at the button";
}

TEST_F(FirstRunLook, BehindTheEndDoorTheResultCongratulatesAndPaysTheFirstRunsWin) {
    ASSERT_TRUE(ReachTheFirstZone());
    ASSERT_TRUE(PlayOnToTheEndDoor()) << "stopped before " << Failed << " at x = " << HeroAt().x;
    // Taken before the extra second in which the popup finishes opening, as the reference for the
    // header and panel comparisons.
    const Engine::Bitmap battle = Draw();
    // The popup's opening played out.
    RunFor(1.0f);
    const Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "first_run_congratulation.png");

    EXPECT_EQ(ResultHeader(), "Congratulations!");
    EXPECT_EQ(ResultText(Content::BattleUIContent::RESULT_COINS), "100");
    EXPECT_TRUE(Result()->MainMenuButton()->Owner().ActiveInHierarchy()) << "the one way on: the menu";
    EXPECT_FALSE(ResultShows(Content::BattleUIContent::SETTINGS_RESULT_BUTTON));
    Engine::GameObject& panel = *Engine::UITesting::FindByPath(Result()->Owner(), "Panel");
    const glm::u8vec4 header = UiPixel(shot, Result()->Owner(), Content::BattleUIContent::RESULT_HEADER, {0.5f, 0.5f});
    const glm::u8vec4 behind = UiPixel(battle, Result()->Owner(), Content::BattleUIContent::RESULT_HEADER, {0.5f, 0.5f});
    EXPECT_NE(Brightness(header), Brightness(behind)) << "the header is drawn over the battle";
    const glm::u8vec4 button = UiPixel(shot, Result()->MainMenuButton()->Owner());
    // A low bar out of 765: it only tells a drawn button from a nearly black spot.
    EXPECT_GT(Brightness(button), 60) << "the main-menu button shows";
    EXPECT_NE(Brightness(UiPixel(shot, panel, {0.5f, 0.5f})), Brightness(UiPixel(battle, panel, {0.5f, 0.5f})));
}

} // namespace
