// Who pays the win at the end door: the first run's award belongs to the first run's battle alone.
// A campaign level played while the tutorial still waits for the first run (the first run lost and
// left) is won as a level.
#include "tests/support/BattleDriver.h"

#include "Content/BattleUIContent.h"
#include "GamePlay/CutsceneManager.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "GamePlay/GameSystem.h"
#include "Installers/ILoadingInitialization.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Storage/StorageService.h"
#include "Tutorial/TutorialManager.h"
#include "support/SaveFileDecoder.h"

#include "engine/Platform/PlatformTestFiles.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GamePlay::GameModes::GameModeType;
using GamePlay::GameModes::Levels::LevelsManager;
using Services::Currency::CurrencyType;

struct WinCase {
    const char* Name;
    GameModeType Mode;
    const char* StoredTutorial;  // "TutorialData" before the start-up
    bool LevelWon;               // level 2 opened by the win
    int FirstRunCoins;           // the first run's award, on top of the level's (none when not its win)
    const char* Header;
    const char* TutorialAfter;   // "TutorialData" after the win
};

void PrintTo(const WinCase& c, std::ostream* out) { *out << c.Name; }

constexpr const char* IN_THE_FIRST_RUN =
    R"({"IsTutorialStarted": true, "IsTutorialCompleted": false, "CurrentState": 1, "StarCount": 0})";

class FirstRunWin : public ::testing::TestWithParam<WinCase>, public TestSupport::BattleDriver {
protected:
    void SetUp() override {
        const WinCase& c = GetParam();
        Engine::Screen::SetSize(1920, 1080);
        Services::Storage::StorageService{}.SaveText("TutorialData", c.StoredTutorial);
        Engine::Container& project = Installers::ProjectContext::Ensure().Container();
        for (Installers::ILoadingInitialization* service : project.ResolveAll<Installers::ILoadingInitialization>())
            service->Init();
        project.Resolve<LevelsManager>().SelectLevel(1);
        project.Resolve<GamePlay::GameModes::GameMode>().SetGameMode(c.Mode);
        Open();
        Step();  // the cutscene part finds the rooms
    }
    int Coins() { return Project().Resolve<Services::Currency::CurrencyService>().GetCurrencyByType(CurrencyType::Coin).Currency(); }
    std::string ResultHeader() {
        UI::Popups::BasePopup* result = UIManager().PopupsManager().GetPopup(UI::Popups::PopupTypes::Result);
        if (!result) return "<no result>";
        Engine::GameObject* header = Engine::UITesting::FindByPath(result->Owner(), Content::BattleUIContent::RESULT_HEADER);
        return header ? header->GetComponent<Engine::Text>()->Value : "<no header>";
    }
};

TEST_P(FirstRunWin, PaysTheWinOfTheBattlePlayed) {
    const WinCase& c = GetParam();
    GamePlay::CutsceneManager& cutscenes =
        Engine::GameObject::Find(Content::SceneContent::GAME_SYSTEM)->GetComponent<GamePlay::GameSystem>()->Cutscenes();
    ASSERT_NE(cutscenes.EndRoom(), nullptr);
    const int coins = Coins();
    // The run takes 40 s: with the first run's star times [120, 90, 60] that beats all three.
    cutscenes.EndRoom()->CompleteLevel(40.0f);
    Step(3);

    EXPECT_EQ(Project().Resolve<LevelsManager>().Levels[1].IsOpened(), c.LevelWon);
    const auto& levelAward = Project().Resolve<LevelsManager>().GetRewardResult();
    const int levelCoins = c.LevelWon && levelAward && levelAward->Rewards.contains(CurrencyType::Coin)
                               ? levelAward->Rewards.at(CurrencyType::Coin)
                               : 0;
    if (c.LevelWon) {
        EXPECT_GT(levelCoins, 0) << "a won level pays coins";
    }
    EXPECT_EQ(Coins() - coins, levelCoins + c.FirstRunCoins);
    EXPECT_EQ(ResultHeader(), c.Header);
    EXPECT_EQ(TestSupport::DecryptIndependently(PlatformTestFiles::ReadAll(Sandbox.DataFolder() / "TutorialData"),
                                                Engine::ScopedPlatformSandbox::DEVICE_ID, "TutorialData"),
              c.TutorialAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRunWin,
    ::testing::Values(
        WinCase{"TheFirstRun", GameModeType::Tutorial, IN_THE_FIRST_RUN, false, 100, "Congratulations!",
                "{\n  \"IsTutorialStarted\": true,\n  \"IsTutorialCompleted\": false,\n  \"CurrentState\": 2,\n"
                "  \"StarCount\": 3\n}"},
        WinCase{"ALevelBeforeTheFirstRunIsWon", GameModeType::Level, IN_THE_FIRST_RUN, true, 0, "Victory",
                IN_THE_FIRST_RUN},
        WinCase{"ALevelPastTheFirstRun", GameModeType::Level, TestSupport::PastFirstRun::RECORD, true, 0, "Victory",
                TestSupport::PastFirstRun::RECORD}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.Name); });

} // namespace
