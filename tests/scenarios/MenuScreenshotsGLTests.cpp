// Boots the real game offscreen with a real renderer, walks from the main menu to the campaign
// map with the mouse, and keeps a picture of each screen in the build folder for a look.
#include "Content/MenuContent.h"
#include "Installers/ProjectContext.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/IScreensManager.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/UITesting.h"
#include "support/OffscreenFrames.h"
#include "support/PixelChecks.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Content::MenuContent;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

using TestSupport::Brightness;

class MenuScreenshots : public ::testing::Test, protected TestSupport::OffscreenGame {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenGame(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
    }
    void TearDown() override { CloseGame(); }

    // Null until the start-up has built the project's services.
    UI::Managers::IUIManager* UIManager() {
        Installers::ProjectContext* project = Installers::ProjectContext::Instance();
        return project ? project->Container().TryResolve<UI::Managers::IUIManager>() : nullptr;
    }
    UI::Screens::BaseScreen* Active(ScreenTypes type) {
        return UIManager() ? UIManager()->ScreensManager().GetScreen(type) : nullptr;
    }
    bool LoadingOpen() { return UIManager()->PopupsManager().GetPopup(PopupTypes::Loading) != nullptr; }

    // Settles for a moment and keeps the picture.
    Engine::Bitmap Keep(const char* name) {
        for (int i = 0; i < 30; ++i) Frame();
        Engine::Bitmap shot = Frame();
        shot.WritePng(TestSupport::ScreenshotFolder() / name);
        return shot;
    }
};

TEST_F(MenuScreenshots, TheMainMenuAndTheCampaignMapReadAtAGlance) {
    Game->Start();
    ASSERT_TRUE(RunUntil([&] { return Active(ScreenTypes::MainMenu) && !LoadingOpen(); }));
    const Engine::Bitmap menu = Keep("main_menu.png");
    // The play button's accent across the middle, on the dark background.
    const glm::u8vec4 play = menu.Pixel(Size.x / 2 + Size.x / 20, Size.y * 53 / 100);
    const glm::u8vec4 background = menu.Pixel(Size.x / 2, Size.y * 97 / 100);
    EXPECT_GT(Brightness(play), Brightness(background) + 200) << TestSupport::DescribeColour(play);
    EXPECT_GT(play.x, play.z) << "the play button is warm";

    UI::Screens::BaseScreen* mainMenu = Active(ScreenTypes::MainMenu);
    ASSERT_TRUE(Engine::UITesting::Click(mainMenu->Owner(), MenuContent::PLAY_BUTTON));
    ASSERT_TRUE(RunUntil([&] { return Active(ScreenTypes::GameModes) != nullptr; }));
    const Engine::Bitmap map = Keep("campaign_map.png");
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
    // Level 1's node lit, level 2's dimmed: the first two nodes' faces, left of the middle.
    int lit = 0;
    int dim = 0;
    for (int x = 0; x < Size.x / 2; ++x) {
        for (int y = Size.y * 40 / 100; y < Size.y * 80 / 100; ++y) {
            const glm::u8vec4 pixel = map.Pixel(x, y);
            lit += TestSupport::ChannelsNear(pixel, {245, 184, 61, 255}, 12);
            dim += pixel.x > 80 && pixel.x < 130 && pixel.z > pixel.x;
        }
    }
    EXPECT_GT(lit, 3000) << "level 1 is lit";
    EXPECT_GT(dim, 3000) << "the closed levels are slate";

    // The pause popup, as a battle opens it, over the map.
    UIManager()->PopupsManager().ShowPopup(PopupTypes::Pause);
    const Engine::Bitmap pause = Keep("pause_popup.png");
    EXPECT_LT(Brightness(pause.Pixel(Size.x / 20, Size.y / 2)), Brightness(map.Pixel(Size.x / 20, Size.y / 2)) + 1)
        << "the screen under the popup is dimmed";
}

TEST_F(MenuScreenshots, TheEndlessTabReadsAtAGlance) {
    Game->Start();
    ASSERT_TRUE(RunUntil([&] { return Active(ScreenTypes::MainMenu) && !LoadingOpen(); }));
    ASSERT_TRUE(Engine::UITesting::Click(Active(ScreenTypes::MainMenu)->Owner(), MenuContent::PLAY_BUTTON));
    ASSERT_TRUE(RunUntil([&] { return Active(ScreenTypes::GameModes) != nullptr; }));
    ASSERT_TRUE(Engine::UITesting::Click(Active(ScreenTypes::GameModes)->Owner(), MenuContent::ENDLESS_TAB));
    const Engine::Bitmap tab = Keep("endless_tab.png");
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
    // A fresh start opens Easy only: its green play pill is bright on the left card, while the
    // locks dim the red one of Hard on the right. The cards stand in the upper middle.
    auto count = [&](int from, int to, glm::u8vec4 colour) {
        int near = 0;
        for (int x = from; x < to; ++x) {
            for (int y = Size.y * 30 / 100; y < Size.y * 80 / 100; ++y) near += TestSupport::ChannelsNear(tab.Pixel(x, y), colour, 14);
        }
        return near;
    };
    const glm::u8vec4 green{61, 174, 106, 255};
    const glm::u8vec4 red{210, 80, 76, 255};
    EXPECT_GT(count(0, Size.x * 40 / 100, green), 2000) << "Easy is open";
    EXPECT_LT(count(Size.x * 60 / 100, Size.x, red), 200) << "Hard is locked";
    EXPECT_LT(count(Size.x * 40 / 100, Size.x, green), 200) << "only Easy is green";
}

} // namespace
