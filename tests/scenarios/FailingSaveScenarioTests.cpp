// Plays campaign level 1 through the real game where no save can be written, on a full disk and
// on a data folder the player may not write: the start-up, the main menu, the campaign map, a win
// at the end door and a loss on the last life, each ending on its result popup and back in the
// menu, with one error line for each save that failed.
#include "Content/BattleUIContent.h"
#include "Content/MenuContent.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Timer/DailyEventService.h"

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/UI/UITesting.h"

#include "tests/support/CampaignDriver.h"
#include "support/ProgramRunner.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using Content::MenuContent;
using Services::Currency::CurrencyType;
using Services::Storage::StorageConstants;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

// Every save file the game writes.
const char* const SAVE_KEYS[] = {
    StorageConstants::CURRENCIES,   StorageConstants::ACCOUNT_KEY,      StorageConstants::AUDIO_SETTINGS,
    StorageConstants::LEVELS_DATA_KEY, StorageConstants::ENDLESS_DATA_KEY,
    StorageConstants::ENDLESS_STARS_AVAILABLE_FOR_PICKUP, StorageConstants::TUTORIAL_DATA_KEY,
    StorageConstants::SPELLS,       StorageConstants::SELECTED_SPECIAL_SPELLS, StorageConstants::COSMETICS,
    StorageConstants::SELECTED_COSMETICS, StorageConstants::ENVIRONMENTS, StorageConstants::SELECTED_ENVIRONMENT,
    StorageConstants::CAMERA_Z_OFFSET_KEY, Services::Timer::DailyEventService::LAST_DAILY_EVENT_TIME_KEY,
};

enum class NoWrite { FullDisk, ReadOnlyFolder };

void PrintTo(NoWrite failure, std::ostream* out) { *out << (failure == NoWrite::FullDisk ? "FullDisk" : "ReadOnlyFolder"); }

class FailingSaveScenario : public TestSupport::CampaignDriver, public ::testing::TestWithParam<NoWrite> {
protected:
    FailingSaveScenario() : CampaignDriver(1.0f / 60.0f) {}
    void SetUp() override {
        _storedTutorial = Bytes(Sandbox.DataFolder() / StorageConstants::TUTORIAL_DATA_KEY);
        if (GetParam() == NoWrite::FullDisk) {
            TakeNoWrite();
        } else {
            // Permissions do not stop root: FailingSaveAsAPlayer runs these cases as another user.
            if (::geteuid() == 0) GTEST_SKIP() << "run as an unprivileged user by FailingSaveAsAPlayer";
            std::filesystem::create_directories(Sandbox.DataFolder());
            std::filesystem::permissions(Sandbox.DataFolder(), ReadOnly);
        }
        ASSERT_TRUE(StartGame());
    }
    void TearDown() override {
        if (std::filesystem::exists(Sandbox.DataFolder())) {
            std::filesystem::permissions(Sandbox.DataFolder(), std::filesystem::perms::owner_all);
        }
    }

    static constexpr std::filesystem::perms ReadOnly =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec;

    // A full disk, as the game meets it: every save's new file cannot be made (here each one's
    // temporary file name is taken by a folder), and every record stays as it was.
    void TakeNoWrite() {
        Engine::AtomicFile::FixTempNames("full");
        for (const char* key : SAVE_KEYS) {
            std::filesystem::create_directories(Engine::AtomicFile::TempPathFor(Sandbox.DataFolder() / key, "full"));
        }
    }
    // Nothing but the tutorial's record, stored before the start-up and left as it was.
    bool NothingSaved() {
        for (const char* key : SAVE_KEYS) {
            const std::filesystem::path file = Sandbox.DataFolder() / key;
            if (key == std::string(StorageConstants::TUTORIAL_DATA_KEY)) {
                if (Bytes(file) != _storedTutorial) return false;
            } else if (std::filesystem::exists(file)) {
                return false;
            }
        }
        return true;
    }
    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string _storedTutorial;

    int Errors() { return Log->Count(Engine::LogLevel::Error, ""); }
    std::string ErrorLines() {
        std::string lines;
        for (const auto& entry : Log->Entries) {
            if (entry.Level == Engine::LogLevel::Error) lines += entry.Message + "\n";
        }
        return lines;
    }

    // The result popup reads `header` and shows the coins the level awards, which are some.
    void ExpectTheAwardShown(const char* header) {
        EXPECT_EQ(ResultText(Content::BattleUIContent::RESULT_HEADER), header);
        const auto& award = Levels().GetRewardResult();
        ASSERT_TRUE(award.has_value());
        const int awarded = award->Rewards.at(CurrencyType::Coin);
        EXPECT_GT(awarded, 0);
        EXPECT_EQ(ResultText(Content::BattleUIContent::RESULT_COINS), std::to_string(awarded));
    }

    // Main menu → play → campaign map → level 1, until the battle has started.
    void PlayLevelOne() {
        ASSERT_TRUE(OpenTheCampaignMap());
        ASSERT_TRUE(TapLevel(1));
        ASSERT_TRUE(IntoTheBattle());
    }

    void BackToTheMenu() {
        ASSERT_TRUE(CampaignDriver::BackToTheMenu());
        EXPECT_TRUE(Shown(ScreenTypes::MainMenu));
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    }
};

TEST_P(FailingSaveScenario, TheStartUpOpensLevelOneAndSaysOnceThatTheCampaignCannotBeSaved) {
    EXPECT_EQ(Log->Count(Engine::LogLevel::Error, "[LevelsData]"), 1) << ErrorLines();
    EXPECT_EQ(Levels().GetCompletedLevelsCount(), 1);
    EXPECT_TRUE(NothingSaved());
}

TEST_P(FailingSaveScenario, WinningLevelOneShowsTheVictoryWithItsAwardAndSaysOnceThatItIsNeitherSavedNorPaid) {
    const int coins = Balance(CurrencyType::Coin);
    PlayLevelOne();
    Hero().CharacterModel()->Health().ChangeIsImmortality(true);
    const int before = Errors();
    Engine::Input::SetAxis("Horizontal", 1);
    ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }, 40)) << "the end door ends the level";
    Engine::Input::SetAxis("Horizontal", 0);

    ASSERT_NO_FATAL_FAILURE(ExpectTheAwardShown("Victory"));
    ASSERT_EQ(Errors(), before + 1) << ErrorLines();
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "The win of level 1 could not be saved"));
    EXPECT_EQ(Balance(CurrencyType::Coin), coins) << "nothing is paid that the disk does not hold";
    EXPECT_TRUE(Levels().Levels[1].IsOpened()) << "level 2 is open for the session";
    BackToTheMenu();

    ASSERT_TRUE(Engine::UITesting::Click(Screen(ScreenTypes::MainMenu)->Owner(), MenuContent::PLAY_BUTTON));
    App.Tick(Frame);
    EXPECT_TRUE(Node(2).LevelButton()->IsInteractable()) << "and on the map";
    EXPECT_TRUE(NothingSaved());
}

TEST_P(FailingSaveScenario, LosingLevelOneShowsTheDefeatWithItsAwardAndSaysOnceThatItIsNotPaid) {
    const int coins = Balance(CurrencyType::Coin);
    PlayLevelOne();
    Engine::Input::SetAxis("Horizontal", 1);
    ASSERT_TRUE(RunUntil([&] { return Hero().GetTransform().Position().x > 20; }, 10)) << "some way made";
    Engine::Input::SetAxis("Horizontal", 0);
    const int before = Errors();
    ASSERT_TRUE(LoseEveryLife());

    ASSERT_NO_FATAL_FAILURE(ExpectTheAwardShown("Defeat"));
    ASSERT_EQ(Errors(), before + 1) << ErrorLines();
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "The consolation for losing level 1 is not paid in full"));
    EXPECT_EQ(Balance(CurrencyType::Coin), coins);
    BackToTheMenu();
    EXPECT_TRUE(NothingSaved());
}

INSTANTIATE_TEST_SUITE_P(NoWrite, FailingSaveScenario, ::testing::Values(NoWrite::FullDisk, NoWrite::ReadOnlyFolder),
                         [](const ::testing::TestParamInfo<NoWrite>& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

// Run as root, the read-only cases would write anyway: this runs them as an unprivileged user,
// in a test program of their own.
TEST(FailingSaveAsAPlayer, TheReadOnlyFolderCasesPassForAnUnprivilegedUser) {
    constexpr unsigned NOBODY = 65534;
    if (::geteuid() != 0) GTEST_SKIP() << "the read-only cases run in this program as they are";
    // Its sandboxes go in a folder of its own, whatever temporary folder this run was given.
    TestSupport::TemporaryFolder temporary;
    ASSERT_EQ(::chown(temporary.Path().c_str(), NOBODY, NOBODY), 0);
    TestSupport::ProgramRunner tests(std::filesystem::read_symlink("/proc/self/exe"));
    tests.Arguments({"--gtest_filter=NoWrite/FailingSaveScenario.*/ReadOnlyFolder"})
        .SetEnvironment("TMPDIR", temporary.Path().string())
        .AsUser(NOBODY, NOBODY);
    const auto run = tests.Run();
    ASSERT_TRUE(run.ExitedWith(0)) << run.Output;
    EXPECT_NE(run.Output.find("[  PASSED  ] 3 tests."), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("SKIPPED"), std::string::npos) << run.Output;
}

} // namespace
