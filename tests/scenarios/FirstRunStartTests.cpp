// The first run's battle, reached as a player who has not won it yet reaches it: the real start-up
// straight into the battle, whose coordinator starts the in-battle tutorial 1.5 s of game time
// after its cutscene step, once the first run's scene object stands.
#include "tests/support/BattleDriver.h"

#include "GamePlay/GameModes/Tutorial/TutorialMapController.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "Services/Storage/StorageService.h"
#include "Tutorial/TutorialManager.h"

#include "engine/UI/Screen.h"

#include <gtest/gtest.h>

namespace {

class FirstRunStart : public ::testing::Test, public TestSupport::BattleDriver {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1920, 1080);
        Services::Storage::StorageService{}.SaveText(
            "TutorialData", R"({"IsTutorialStarted": true, "IsTutorialCompleted": false, "CurrentState": 1, "StarCount": 0})");
        Game.Start();
        ASSERT_TRUE(RunUntil([&] { return App.Scenes().ActiveScene().Name() == Content::SceneContent::GAME_PLAY; }));
    }
    Tutorial::TutorialManager& Tutorial() { return Project().Resolve<Tutorial::TutorialManager>(); }
    GamePlay::GameModes::Tutorial::TutorialMapController* FirstRun() {
        auto* manager = Engine::GameObject::Find(Content::SceneContent::MAP_MANAGER)->GetComponent<GamePlay::Map::MapManager>();
        return dynamic_cast<GamePlay::GameModes::Tutorial::TutorialMapController*>(manager->Controller());
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds / Engine::Time::FIXED_DELTA_TIME + 0.5f)); }
};

TEST_F(FirstRunStart, TheInBattleTutorialStartsOneAndAHalfGameSecondsIn) {
    Seconds(1.4f);
    ASSERT_NE(FirstRun(), nullptr) << "the battle streams the first run";
    EXPECT_TRUE(FirstRun()->IsPlaced()) << "its scene object stands before the tutorial may start";
    EXPECT_EQ(Tutorial().GameTutorial(), nullptr) << "not before 1.5 s";
    Seconds(0.2f);
    ASSERT_NE(Tutorial().GameTutorial(), nullptr);
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, "in-battle tutorial"));
}

TEST_F(FirstRunStart, TheWaitStandsStillWhileTheGameIsStopped) {
    auto& sequence = Project().Resolve<Services::Sequence::IGameplaySequence>();
    sequence.StopGame();
    Seconds(5);
    EXPECT_EQ(Tutorial().GameTutorial(), nullptr) << "stopped game time does not count";
    sequence.StartGame();
    Seconds(1.3f);
    EXPECT_EQ(Tutorial().GameTutorial(), nullptr);
    Seconds(0.3f);
    EXPECT_NE(Tutorial().GameTutorial(), nullptr);
}

// The battle goes and its in-battle tutorial with it: leaving for the menu lets go of it.
TEST_F(FirstRunStart, LeavingTheBattleLetsGoOfItsTutorial) {
    Seconds(1.6f);
    ASSERT_NE(Tutorial().GameTutorial(), nullptr);
    Project().Resolve<Services::Scenes::ISceneLoader>().LoadScene(Services::Scenes::SceneType::MainMenu,
                                                                  UI::Screens::ScreenTypes::MainMenu, true);
    ASSERT_TRUE(RunUntil([&] { return App.Scenes().ActiveScene().Name() == Content::SceneContent::MAIN_MENU; }));
    EXPECT_EQ(Tutorial().GameTutorial(), nullptr);
}

} // namespace
