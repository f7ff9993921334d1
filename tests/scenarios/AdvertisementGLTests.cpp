// Boots the real game offscreen with a real renderer, shows the rewarded advertisement over the
// main menu and keeps a picture of the test advertisement in the build folder for a look.
#include "Installers/ProjectContext.h"
#include "Services/Ads/AdsManager.h"
#include "Services/Ads/RewardedAds.h"

#include "support/OffscreenFrames.h"
#include "support/PixelChecks.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AdvertisementScreenshot : public ::testing::Test, protected TestSupport::OffscreenGame {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenGame(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
    }
    void TearDown() override { CloseGame(); }

    Services::Ads::AdsManager* Ads() {
        Installers::ProjectContext* project = Installers::ProjectContext::Instance();
        return project ? project->Container().TryResolve<Services::Ads::AdsManager>() : nullptr;
    }
};

TEST_F(AdvertisementScreenshot, TheTestAdvertisementCoversTheMenuMarkedAsATest) {
    Game->Start();
    ASSERT_TRUE(RunUntil([&] { return App->Scenes().ActiveScene().Name() == "MainMenu" && Ads() && Ads()->Rewarded().IsReadyToShow(); }));
    for (int i = 0; i < 60; ++i) Frame();
    const Engine::Bitmap menu = Frame();

    Ads()->ShowRewardedAd();
    // A second into its countdown.
    for (int i = 0; i < 60; ++i) Frame();
    const Engine::Bitmap shot = Frame();
    shot.WritePng(TestSupport::ScreenshotFolder() / "test_advertisement.png");

    // The backdrop hides the menu at every edge; the panel, its yellow TEST badge and bar are on it.
    const glm::u8vec4 backdrop{10, 13, 23, 255};
    for (glm::ivec2 corner : {glm::ivec2{2, 2}, glm::ivec2{Size.x - 3, Size.y - 3}, glm::ivec2{2, Size.y / 2}})
        EXPECT_TRUE(TestSupport::ColourNear(shot.Pixel(corner.x, corner.y), backdrop, 3)) << corner.x << ", " << corner.y;
    const int total = Size.x * Size.y;
    EXPECT_GT(TestSupport::CountPixelsNear(shot, {33, 56, 120, 255}, 3), total / 5) << "the panel";
    EXPECT_GT(TestSupport::CountPixelsNear(shot, {250, 204, 41, 255}, 3), total / 100) << "the badge and the bar";
    EXPECT_LT(TestSupport::CountPixelsNear(menu, backdrop, 3), total / 2) << "the menu alone is not the advertisement";
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
}

} // namespace
