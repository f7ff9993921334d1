// The real start-up over each tutorial record a player's folder can hold: which scene it opens
// (the first run's battle or the main menu), in which game mode, with or without the Tutorial
// popup, and what the record holds afterwards, read back without the game's own reader.
#include "support/CampaignDriver.h"
#include "support/FirstRunPlayer.h"
#include "support/SaveFileDecoder.h"

#include "GamePlay/GameModes/GameMode.h"
#include "UI/Popups/IPopupsManager.h"

#include "engine/Platform/KeptFile.h"
#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace {

using GamePlay::GameModes::GameModeType;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

const char* const KEY = "TutorialData";

// The record as the game writes it once the first run has started and not been won.
const char* const FRESHLY_STARTED =
    "{\n  \"IsTutorialStarted\": true,\n  \"IsTutorialCompleted\": false,\n  \"CurrentState\": 1,\n  \"StarCount\": 0\n}";

enum class Stored { Nothing, Record, RandomBytes };

struct LaunchCase {
    const char* Name;
    Stored What;
    // The record written before the start-up, in a form the game never writes itself, so that
    // finding it unchanged afterwards shows that nothing rewrote it.
    const char* Record;
    bool FirstRun;
    // Open for as long as the tutorial lasts.
    bool TutorialPopup;
    const char* RecordAfter;
};

class FirstLaunch : public TestSupport::CampaignDriver, public ::testing::TestWithParam<LaunchCase> {
protected:
    std::filesystem::path File() const { return Sandbox.DataFolder() / KEY; }

    void Prepare(const LaunchCase& c) {
        std::filesystem::remove(File());
        if (c.What == Stored::Record) Services::Storage::StorageService{}.SaveText(KEY, c.Record);
        if (c.What == Stored::RandomBytes) {
            std::mt19937 random(11);
            std::string bytes(200, '\0');
            for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
            PlatformTestFiles::WriteAll(File(), bytes);
        }
    }

    // The record as stored now, read with the independent decoder; none without a file.
    std::optional<std::string> RecordNow() const {
        if (!std::filesystem::exists(File())) return std::nullopt;
        return TestSupport::DecryptIndependently(PlatformTestFiles::ReadAll(File()), Engine::ScopedPlatformSandbox::DEVICE_ID,
                                                 KEY);
    }
    // Whether a damaged record was moved out of the way beside the fresh one.
    bool KeptAside() const {
        for (const auto& entry : std::filesystem::directory_iterator(Sandbox.DataFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(KEY, 0) == 0 && Engine::KeptFile::IsKeptName(name)) return true;
        }
        return false;
    }
    GameModeType Mode() { return Project().Resolve<GamePlay::GameModes::GameMode>().Type; }
};

TEST_P(FirstLaunch, TheStoredRecordChoosesTheFirstSceneTheModeThePopupAndWhatIsStored) {
    const LaunchCase& c = GetParam();
    Prepare(c);
    Engine::Screen::SetSize(ScreenSize.x, ScreenSize.y);
    Game.Start();
    ASSERT_TRUE(RunUntil([&] {
        return (SceneName() == Content::SceneContent::GAME_PLAY || SceneName() == Content::SceneContent::MAIN_MENU) &&
               !Open(PopupTypes::Loading);
    })) << "the scene is still " << SceneName();

    EXPECT_EQ(SceneName(), c.FirstRun ? Content::SceneContent::GAME_PLAY : Content::SceneContent::MAIN_MENU);
    EXPECT_EQ(Shown(ScreenTypes::Battle), c.FirstRun);
    EXPECT_EQ(Shown(ScreenTypes::MainMenu), !c.FirstRun);
    EXPECT_EQ(Mode() == GameModeType::Tutorial, c.FirstRun);
    EXPECT_EQ(Open(PopupTypes::Tutorial), c.TutorialPopup);
    EXPECT_EQ(RecordNow(), std::optional<std::string>(c.RecordAfter));
    EXPECT_EQ(KeptAside(), c.What == Stored::RandomBytes);
}

INSTANTIATE_TEST_SUITE_P(
    TutorialRecords, FirstLaunch,
    ::testing::Values(
        LaunchCase{"None", Stored::Nothing, nullptr, true, true, FRESHLY_STARTED},
        // Never a step of its own: started again as on the very first launch.
        LaunchCase{"StateNone", Stored::Record,
                   R"({"IsTutorialStarted":true,"IsTutorialCompleted":false,"CurrentState":0,"StarCount":0})", true, true,
                   FRESHLY_STARTED},
        // Started and not won: the first run again, the record left as it was.
        LaunchCase{"Game", Stored::Record,
                   R"({"IsTutorialStarted":true,"IsTutorialCompleted":false,"CurrentState":1,"StarCount":0})", true, true,
                   R"({"IsTutorialStarted":true,"IsTutorialCompleted":false,"CurrentState":1,"StarCount":0})"},
        LaunchCase{"UpgradeBaseSpell", Stored::Record,
                   R"({"IsTutorialStarted":true,"IsTutorialCompleted":false,"CurrentState":2,"StarCount":2})", false, true,
                   R"({"IsTutorialStarted":true,"IsTutorialCompleted":false,"CurrentState":2,"StarCount":2})"},
        LaunchCase{"Completed", Stored::Record,
                   R"({"IsTutorialStarted":true,"IsTutorialCompleted":true,"CurrentState":7,"StarCount":3})", false, false,
                   R"({"IsTutorialStarted":true,"IsTutorialCompleted":true,"CurrentState":7,"StarCount":3})"},
        // Kept aside: the tutorial starts afresh, as on the very first launch.
        LaunchCase{"Unreadable", Stored::RandomBytes, nullptr, true, true, FRESHLY_STARTED}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.Name); });

class FirstLaunchLoading : public TestSupport::CampaignDriver, public ::testing::Test {};

// The Loading popup goes up before the first run's mode is chosen and before its load starts,
// and is still up when the battle scene starts.
TEST_F(FirstLaunchLoading, TheLoadingPopupOpensBeforeTheModeChangesAndTheLoadBeginsAndStaysUpIntoTheBattle) {
    std::filesystem::remove(Sandbox.DataFolder() / KEY);
    Engine::Screen::SetSize(ScreenSize.x, ScreenSize.y);
    Game.Start();
    ASSERT_TRUE(RunUntil([&] { return Installers::ProjectContext::Instance() != nullptr; }));
    auto& mode = Project().Resolve<GamePlay::GameModes::GameMode>();
    int loadingShown = 0;
    std::optional<GameModeType> modeWhenShown;
    bool loadBegunWhenShown = true;
    UIManager().PopupsManager().OnPopupShowed.Subscribe([&](PopupTypes type) {
        if (type != PopupTypes::Loading) return;
        if (++loadingShown > 1) return;
        modeWhenShown = mode.Type;
        loadBegunWhenShown = Log->Contains(Engine::LogLevel::Info, "scene loaded");
    });
    ASSERT_TRUE(RunUntil([&] { return Log->Contains(Engine::LogLevel::Info, "GamePlay scene loaded"); }));
    EXPECT_EQ(loadingShown, 1) << "the start-up's one popup, not the loader's";
    ASSERT_TRUE(modeWhenShown.has_value());
    EXPECT_NE(*modeWhenShown, GameModeType::Tutorial);
    EXPECT_FALSE(loadBegunWhenShown);
    EXPECT_EQ(mode.Type, GameModeType::Tutorial);
    EXPECT_TRUE(Open(PopupTypes::Loading)) << "open when the load begins";

    ASSERT_TRUE(RunUntil([&] { return SceneName() == Content::SceneContent::GAME_PLAY; }));
    EXPECT_TRUE(Open(PopupTypes::Loading)) << "still open when the battle starts";
    EXPECT_TRUE(RunUntil([&] { return !Open(PopupTypes::Loading); }, 10)) << "the battle closes it";
}

class FirstRunWon : public TestSupport::FirstRunPlayer, public ::testing::Test {};

// Played through as a new player plays it, the first run is won: its result takes the first-run
// form, its win is paid once, the stored record moves on to the base spell's upgrade with the
// stars the run's time beat, and the result leads to the menu.
TEST_F(FirstRunWon, ANewPlayerWhoPlaysTheFirstRunThroughWinsItAndTheRecordMovesOn) {
    ASSERT_TRUE(LaunchAsANewPlayer());
    ASSERT_TRUE(ReachTheFirstZone());
    ASSERT_TRUE(PlayOnToTheEndDoor()) << "stopped before " << Failed << " at x = " << HeroAt().x;
    EXPECT_EQ(ResultHeader(), "Congratulations!");
    EXPECT_EQ(Balance(Services::Currency::CurrencyType::Coin), 100);
    EXPECT_EQ(Balance(Services::Currency::CurrencyType::Star), 3) << "well within the fastest threshold, 60 s";
    const std::filesystem::path file = Sandbox.DataFolder() / KEY;
    EXPECT_EQ(TestSupport::DecryptIndependently(PlatformTestFiles::ReadAll(file), Engine::ScopedPlatformSandbox::DEVICE_ID, KEY),
              "{\n  \"IsTutorialStarted\": true,\n  \"IsTutorialCompleted\": false,\n  \"CurrentState\": 2,\n  \"StarCount\": 3\n}");

    // The result's one way on: the menu, with the Tutorial popup still open for the tutorial's
    // later steps.
    ASSERT_TRUE(BackToTheMenu());
    EXPECT_TRUE(Shown(ScreenTypes::MainMenu));
    EXPECT_TRUE(Open(PopupTypes::Tutorial));
}

} // namespace
