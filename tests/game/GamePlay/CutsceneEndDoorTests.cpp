// The end door of a level in the real battle scene, with and without the end cutscene: every
// way leads to one win, never to a run stopped at the door without a result.
#include "tests/support/BattleDriver.h"
#include "tests/support/CaseName.h"

#include "GamePlay/CutsceneManager.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "GamePlay/GameSystem.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "Installers/ILoadingInitialization.h"
#include "Services/Currency/CurrencyService.h"

#include "engine/Core/Time.h"
#include "engine/Timeline/TimelinePlayer.h"
#include "engine/UI/Screen.h"

#include <gtest/gtest.h>

namespace {

using GamePlay::GameModes::Levels::LevelsManager;

// What happens after the character passed the end door.
enum class Then { Nothing, PlayOn, Skip, StopPlayer };

struct EndDoorCase {
    const char* Text;
    bool Armed;       // the end cutscene's flag
    bool HasPlayer;   // the scene has an end cutscene player
    Then Action;
    bool WinAtTheDoor;  // the level completes as the door is passed
    bool WinAfter;      // ... or after the action
};

class CutsceneEndDoor : public ::testing::TestWithParam<EndDoorCase>, public TestSupport::BattleDriver {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1920, 1080);
        Engine::Container& project = Installers::ProjectContext::Ensure().Container();
        for (Installers::ILoadingInitialization* service : project.ResolveAll<Installers::ILoadingInitialization>())
            service->Init();
        project.Resolve<LevelsManager>().SelectLevel(1);
        WatchCutscenes = true;
        Environment().StartCutscenePlayed = false;
        Open();
        Step();  // the cutscene part finds the rooms
        Cutscenes = &Engine::GameObject::Find(Content::SceneContent::GAME_SYSTEM)
                         ->GetComponent<GamePlay::GameSystem>()
                         ->Cutscenes();
        ASSERT_NE(Cutscenes->EndRoom(), nullptr);
    }
    GamePlay::Map::Environment::Data::EnvironmentDataService& Environment() {
        return Project().Resolve<GamePlay::Map::Environment::Data::EnvironmentDataService>();
    }
    bool Won() { return Project().Resolve<LevelsManager>().Levels[1].IsOpened(); }
    int Coins() {
        return Project().Resolve<Services::Currency::CurrencyService>().GetCurrencyByType(Services::Currency::CurrencyType::Coin).Currency();
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Engine::Time::FIXED_DELTA_TIME + 0.5f)); }

    GamePlay::CutsceneManager* Cutscenes = nullptr;
};

TEST_P(CutsceneEndDoor, LeadsToOneWin) {
    const EndDoorCase& c = GetParam();
    Environment().EndCutscenePlayed = c.Armed;
    if (!c.HasPlayer) Cutscenes->EndCutscenePlayer = Engine::ObjectRef<Engine::TimelinePlayer>{};
    Engine::TimelinePlayer* player = Cutscenes->EndCutscenePlayer.Get();
    const int coins = Coins();

    Cutscenes->EndRoom()->End();
    EXPECT_EQ(Won(), c.WinAtTheDoor);
    EXPECT_EQ(player && player->IsPlaying(), c.Armed && c.HasPlayer) << "the end cutscene plays when armed";
    EXPECT_FALSE(Environment().EndCutscenePlayed) << "disarmed once the door is passed";
    switch (c.Action) {
    case Then::Nothing: break;
    case Then::PlayOn: StepSeconds(static_cast<float>(player->Duration()) + 0.5f); break;
    case Then::Skip: Cutscenes->SkipCutscene(); break;
    case Then::StopPlayer: player->Stop(); break;
    }
    EXPECT_EQ(Won(), c.WinAtTheDoor || c.WinAfter);
    const int paid = Coins();
    EXPECT_GT(paid, coins);

    // Once per battle: the door passed again, a skip, a second stop pay nothing more.
    Cutscenes->EndRoom()->End();
    Cutscenes->SkipCutscene();
    if (player) player->Stop();
    StepSeconds(1);
    EXPECT_EQ(Coins(), paid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutsceneEndDoor,
    ::testing::Values(EndDoorCase{"not armed: the win at the door", false, true, Then::Nothing, true, false},
                      EndDoorCase{"armed without a player: the win at the door", true, false, Then::Nothing, true, false},
                      EndDoorCase{"armed: the win at the timeline's signal", true, true, Then::PlayOn, false, true},
                      EndDoorCase{"armed and skipped: the win at the skip", true, true, Then::Skip, false, true},
                      EndDoorCase{"armed, stopped before its signal: the win at the stop", true, true, Then::StopPlayer,
                                  false, true}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Text); });

} // namespace
