// An endless run as a player sees it, drawn offscreen through the battle's camera rig with the
// HUD on top: the score panel with a star lying ahead of the character, and the defeat's score
// panel and rewards over the stopped run. The pictures stay in the build folder for a look.
#include "tests/support/EndlessDriver.h"

#include "Content/BattleUIContent.h"

#include "engine/Platform/Random.h"
#include "engine/UI/RectTransform.h"
#include "support/OffscreenFrames.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

using Content::BattleUIContent;
using GamePlay::Entities::Resource::Resource;

class EndlessRunLook : public TestSupport::OffscreenFrames, public ::testing::Test, public TestSupport::EndlessDriver {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenFrames(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        Engine::Random::Seed(11);
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(PlayEndless());
        ASSERT_NE(EndlessCorridor(), nullptr);
        // The pictures are taken far along the run, out of reach of the enemies on the way; the
        // defeat's picture is brought on by LoseTheLastLife, which makes the character mortal.
        Lives().ChangeIsImmortality(true);
    }
    Engine::Bitmap Draw() { return DrawFrame(App, Frame); }
};

TEST_F(EndlessRunLook, TheScorePanelReadsOverTheRunWithAStarAhead) {
    // On until a star lies a few steps ahead, the character standing still before it.
    Resource* star = nullptr;
    Hold({1, 0});
    ASSERT_TRUE(RunUntil([&] {
        star = StarAhead();
        return star && star->GetTransform().Position().x - HeroAt().x < 6 && star->GetTransform().Position().x > HeroAt().x + 2;
    }, 120)) << "no star came up; stopped at x = " << HeroAt().x;
    Hold({0, 0});
    const glm::vec3 at = star->GetTransform().Position();
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "endless_hud_star.png");

    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: " + std::to_string(EndlessCorridor()->GetCurrentScoreRecord()));
    EXPECT_GT(EndlessCorridor()->GetCurrentScoreRecord(), 0);
    const glm::ivec2 pixel = PixelOf(at + glm::vec3(0, 0.5f, 0));
    ASSERT_TRUE(pixel.x > 0 && pixel.x < Size.x && pixel.y > 0 && pixel.y < Size.y) << "the star is in the picture";
    const glm::u8vec4 gold = shot.Pixel(pixel.x, pixel.y);
    EXPECT_GT(int(gold.x), int(gold.z) + 60) << "the star reads gold";
}

TEST_F(EndlessRunLook, TheDefeatShowsTheScorePanelAndRewards) {
    WalkForwardTo(260);
    LoseTheLastLife();
    ASSERT_NE(Offer(), nullptr);
    // The offer lapses: five seconds of real time.
    App.TickFor(6, Frame);
    ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }, 2));
    ASSERT_EQ(ResultHeader(), "Defeat");
    RunUntil([] { return false; }, 0.5f);
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "endless_defeat.png");

    Engine::GameObject& root = Result()->Owner();
    ASSERT_TRUE(Engine::UITesting::FindByPath(root, BattleUIContent::RESULT_SCORE_PANEL)->ActiveSelf());
    const std::string score = std::to_string(EndlessCorridor()->GetCurrentScoreRecord());
    EXPECT_EQ(ResultText(BattleUIContent::RESULT_SCORE), "Score: " + score);
    EXPECT_EQ(ResultText(BattleUIContent::RESULT_RECORD), "Record: " + score);
    // The record reads clear of the exits below it.
    const Engine::Rect record =
        Engine::UITesting::FindByPath(root, BattleUIContent::RESULT_RECORD)->GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Rect exit = Result()->MainMenuButton()->Owner().GetComponent<Engine::RectTransform>()->ScreenRect();
    EXPECT_GE(record.Min().y, exit.Max().y);
}

} // namespace
