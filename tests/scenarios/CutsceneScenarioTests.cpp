// The battle cutscenes through the real game from a fresh start: the first battle after start-up
// opens with the start cutscene, which opens and closes the start door and can be skipped; the
// end door of a level plays the end cutscene before the win; each plays once per process.
#include "Content/BattleUIContent.h"
#include "Content/SceneContent.h"
#include "GamePlay/CutsceneManager.h"
#include "GamePlay/GameSystem.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Variables/StartRoom.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"
#include "UI/Screens/Battle/BattleScreen.h"

#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Timeline/TimelinePlayer.h"
#include "engine/UI/UITesting.h"

#include "tests/support/CampaignDriver.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

class CutsceneScenario : public TestSupport::CampaignDriver, public ::testing::Test {
protected:
    CutsceneScenario() : CampaignDriver(1.0f / 60.0f) { WatchCutscenes = true; }
    void SetUp() override { ASSERT_TRUE(StartGame()); }

    GamePlay::Map::Rooms::Components::Door& StartDoor() { return *Cutscenes().StartRoom()->Door(); }
    void Steps(float seconds) {
        for (float t = 0; t < seconds; t += Frame) App.Tick(Frame);
    }

    // Holds the joystick along the corridor until the end door; the run's wall clock jumps by
    // `seconds` once the character is out of the start room.
    bool WalkToTheEndDoor(double seconds) {
        Engine::Input::SetAxis("Horizontal", 1);
        bool advanced = false;
        bool reached = RunUntil([&] {
            if (!advanced && HeroAt().x > 12) {
                Clock.Advance(seconds);
                advanced = true;
            }
            return Cutscenes().IsLevelEnded();
        }, 40);
        Engine::Input::SetAxis("Horizontal", 0);
        return reached;
    }
    float StoredPassingTime() {
        auto text = Project().Resolve<Services::Storage::IStorageService>().LoadText(
            Services::Storage::StorageConstants::LEVELS_DATA_KEY);
        return nlohmann::json::parse(text.value_or("[]"))[0]["PassingTime"].get<float>();
    }
};

TEST_F(CutsceneScenario, TheFirstBattleOpensWithTheStartCutsceneThatMovesTheStartDoorAndASkipBringsTheModelAndTheHudBack) {
    ASSERT_TRUE(PlayLevel(1));
    // The battle starts at world x 0, where the start cutscene stands.
    EXPECT_EQ(Engine::GameObject::Find(Content::SceneContent::START_SPAWN_POINT)->GetTransform().Position().x, 0.0f);
    ASSERT_TRUE(StartPlaying()) << "the start cutscene plays";
    EXPECT_FALSE(Environment().StartCutscenePlayed) << "and is disarmed";
    EXPECT_TRUE(SkipShown());
    EXPECT_FALSE(ModelShown());
    EXPECT_FALSE(HudShows(Content::BattleUIContent::JOYSTICK));
    EXPECT_FALSE(HudShows(Content::BattleUIContent::INDICATORS));

    // The keys stand in for the joystick, which is off: they move nothing.
    const glm::vec3 standing = HeroAt();
    Engine::Input::SetKey(Engine::Key::Right, true);
    Steps(1.0f);
    EXPECT_NEAR(HeroAt().x, standing.x, 0.01f);

    // The timeline opens the real start door, and the skip closes it on its way to the end.
    ASSERT_TRUE(RunUntil([&] { return StartDoor().IsOpen(); }, 2));
    EXPECT_TRUE(StartPlaying());
    ASSERT_TRUE(PressSkip());
    App.Tick(Frame);
    EXPECT_FALSE(StartPlaying());
    EXPECT_FALSE(StartDoor().IsOpen());
    EXPECT_FALSE(SkipShown());
    EXPECT_TRUE(ModelShown());
    EXPECT_TRUE(HudShows(Content::BattleUIContent::JOYSTICK));
    EXPECT_TRUE(HudShows(Content::BattleUIContent::INDICATORS));

    // Back in play, the keys move the character again.
    Steps(0.5f);
    EXPECT_GT(HeroAt().x, standing.x + 0.5f);
    Engine::Input::SetKey(Engine::Key::Right, false);

    // A second press with nothing playing changes nothing.
    Cutscenes().SkipCutscene();
    EXPECT_TRUE(ModelShown());
}

TEST_F(CutsceneScenario, TheEndDoorPlaysTheEndCutsceneThenVictoryWithoutItsTimeAndTheNextBattleOpensWithoutACutscene) {
    ASSERT_TRUE(PlayLevel(1));
    ASSERT_TRUE(StartPlaying());
    // Played to its end, the start timeline brings the model and the panels back by itself.
    ASSERT_TRUE(RunUntil([&] { return !StartPlaying(); }, 6));
    EXPECT_TRUE(ModelShown());
    EXPECT_TRUE(HudShows(Content::BattleUIContent::JOYSTICK));

    ASSERT_TRUE(WalkToTheEndDoor(30)) << "stopped at x = " << HeroAt().x;
    EXPECT_TRUE(EndPlaying()) << "the end cutscene plays before the win";
    EXPECT_FALSE(Environment().EndCutscenePlayed);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_FALSE(ModelShown());
    EXPECT_TRUE(SkipShown());
    // Whatever the cutscene lasts on the wall clock, the run's time was taken at the door.
    Clock.Advance(100.0);
    Steps(1.0f);
    ASSERT_TRUE(PressSkip());
    App.Tick(Frame);
    EXPECT_FALSE(EndPlaying());
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(ResultHeader(), "Victory");
    EXPECT_NEAR(StoredPassingTime(), 30.0f, 0.5f);
    ASSERT_TRUE(BackToTheMenu());

    // Both cutscenes have been seen in this process: the next battle goes straight to play.
    ASSERT_TRUE(PlayLevel(1));
    EXPECT_FALSE(StartPlaying());
    EXPECT_FALSE(SkipShown());
    EXPECT_TRUE(ModelShown());
    EXPECT_TRUE(HudShows(Content::BattleUIContent::JOYSTICK));
}

} // namespace
