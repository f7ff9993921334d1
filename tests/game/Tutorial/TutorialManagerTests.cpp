/*
 * Runs the tutorial service against real storage, currencies and spell progress in a sandboxed
 * folder, with a UI that merely records popups. Most tests store a record, call StartUp, act on
 * the manager and compare its state with the record on disk, decoded without the store's own
 * reading code. The stored state decides what start-up does, and later calls move that state and
 * save it. Awards for the first run go to the wallets at once, but their star count reaches the
 * disk with the next state change.
 */
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Storage/StorageService.h"
#include "Tutorial/TutorialManager.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Core/Log.h"
#include "engine/Platform/PlatformTestFiles.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "game/Services/RecordingUIManager.h"
#include "support/SaveFileDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using GamePlay::Entities::Character::Spell::Config::CharacterSpellCollection;
using GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig;
using GamePlay::Entities::Character::Spell::Config::SpellData;
using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
using GamePlay::Entities::Character::Spell::Data::SpellDataType;
using GamePlay::Entities::Character::Spell::Data::SpellsDataService;
using GamePlay::GameModes::Tutorial::TutorialConfig;
using Services::Currency::CurrencyType;
using Tutorial::TutorialManager;
using Tutorial::TutorialStateType;
using UI::Popups::PopupTypes;

// The key and the members of the stored record, as players' files hold them.
const char* const KEY = "TutorialData";

// Builds the text by hand, so the expected record does not depend on the serializer being tested.
// Spacing, member order and the state as a plain number all have to match: Record(true, false, 1,
// 0) is a started tutorial in state Game without stars.
std::string Record(bool started, bool completed, int state, int stars) {
    return std::string("{\n  \"IsTutorialStarted\": ") + (started ? "true" : "false") +
           ",\n  \"IsTutorialCompleted\": " + (completed ? "true" : "false") +
           ",\n  \"CurrentState\": " + std::to_string(state) + ",\n  \"StarCount\": " + std::to_string(stars) + "\n}";
}

CharacterSpellConfig Spell(CharacterSpellType type) {
    // The parentheses matter: std::vector<int>(2, 100) is two elements of 100, while braces would
    // make the elements 2 and 100.
    return CharacterSpellConfig(type, "Icon", "Key", 5, std::vector<int>(2, 100),
                                {SpellData(SpellDataType::ManaCost, {10, 9, 8})});
}

// The tutorial service over the real save store (in a sandbox), real wallets and spell progress,
// and a UI root that records the popups asked for. The first run equips Teleportation,
// Invulnerability and Deactivation; its star times are [60, 45, 30] and its win pays 100 coins.
class TutorialManagerTest : public ::testing::Test {
protected:
    // Spells and Manager were already constructed with Config when this body fills it, so neither
    // may read it before its Init. The spell pointers lead into Catalogue, which is declared ahead
    // of Config and therefore outlives it.
    TutorialManagerTest() {
        Config.Spells = {&Catalogue.GetSpellByType(CharacterSpellType::Teleportation, false),
                         &Catalogue.GetSpellByType(CharacterSpellType::Invulnerability, false),
                         &Catalogue.GetSpellByType(CharacterSpellType::Deactivation, false)};
        Config.TimeForStar = {60, 45, 30};
        Config.Rewards = {{CurrencyType::Coin, 100}};
        Currency.Init();
        Spells.Init();
    }

    // What start-up does with the service: its Init, then its first start when it was never started.
    TutorialManager& StartUp() {
        Manager.Init();
        // Init has loaded the record by now. If that record says the tutorial was started,
        // StartTutorial is not called, and whatever is mended or saved is the work of Init alone.
        if (!Manager.TutorialData().IsTutorialStarted) Manager.StartTutorial();
        return Manager;
    }

    std::filesystem::path File() const { return Sandbox.DataFolder() / KEY; }
    // Takes the JSON as it stands, which lets a test store states and counts that the manager
    // itself would not write.
    void Store(const std::string& json) { Storage.SaveText(KEY, json); }
    // The stored record, read with the independent decoder; empty when nothing is stored.
    std::optional<std::string> Saved() const {
        if (!std::filesystem::exists(File())) return std::nullopt;
        // The file is decoded from its raw bytes with the sandbox's device id and the key. Going
        // round Storage means that an error made alike in its writing and its reading would still
        // be seen.
        return TestSupport::DecryptIndependently(PlatformTestFiles::ReadAll(File()),
                                                 Engine::ScopedPlatformSandbox::DEVICE_ID, KEY);
    }
    bool PopupOpened() const {
        const auto& shown = UI.Popups.Shown;
        // Exactly one: a popup opened twice counts as a failure, just like one that never opened.
        return std::count(shown.begin(), shown.end(), PopupTypes::Tutorial) == 1;
    }
    // The first slot is enough to tell the two selections apart: Teleportation when the tutorial's
    // spells are on, Nothing for a player who has equipped none.
    CharacterSpellType Slot0() const { return Spells.SelectedConfigSpells().front()->Type(); }
    int Balance(CurrencyType type) { return Currency.GetCurrencyByType(type).Currency(); }
    int Reward(CurrencyType type) const {
        const auto& result = Manager.GetRewardResult();
        // -1 stands for no award, or no entry of this type in it, and so stays distinct from an
        // award of 0 stars.
        if (!result) return -1;
        auto found = result->Rewards.find(type);
        return found == result->Rewards.end() ? -1 : found->second;
    }

    // The order of the members is the order of dependence: the sandbox first, then the store, then
    // the services built on them. Manager comes last and is destroyed first, while everything it
    // was given still exists.
    Engine::ScopedPlatformSandbox Sandbox;
    Engine::ScopedLogCapture Log;
    Services::Storage::StorageService Storage;
    UI::Widgets::CurrencyCollection Icons;
    Services::Currency::CurrencyService Currency{Storage, Icons};
    CharacterSpellCollection Catalogue{3,
                                       {2, 4, 6},
                                       CharacterSpellConfig(CharacterSpellType::Nothing, "Ring", "Empty", 0, {}, {}),
                                       {Spell(CharacterSpellType::Speed)},
                                       {Spell(CharacterSpellType::Teleportation), Spell(CharacterSpellType::Invulnerability),
                                        Spell(CharacterSpellType::Deactivation)}};
    TutorialConfig Config;
    SpellsDataService Spells{Catalogue, Storage, Config};
    ServiceTests::RecordingUIManager UI;
    TutorialManager Manager{UI, Storage, Config, Currency, Spells};
};

// One row of the start-up table: what lies on disk beforehand, and then the state, record, popup
// and spells expected afterwards.
struct StartUpCase {
    const char* Name;
    // What the data folder holds before the start; none: nothing, "" : a file that cannot be read.
    std::optional<std::string> Stored;
    TutorialStateType State;
    std::string SavedAfter;
    bool PopupOpened;
    bool TutorialSpells;
};

class TutorialStartUpTest : public TutorialManagerTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(TutorialStartUpTest, TheStoredRecordDecidesTheStateThePopupTheSpellsAndWhatIsSaved) {
    const StartUpCase& c = GetParam();
    // An empty optional falls through both branches and leaves the folder untouched, as on a first
    // installation.
    if (c.Stored && c.Stored->empty()) {
        // Nothing has been saved yet, so the folder has to be made before raw bytes can be written
        // there past the store.
        std::filesystem::create_directories(Sandbox.DataFolder());
        PlatformTestFiles::WriteAll(File(), "not a save file");
    } else if (c.Stored) {
        Store(*c.Stored);
    }
    StartUp();
    EXPECT_EQ(Manager.CurrentState(), c.State);
    // Saved returns an optional, and an empty one equals no string, so a missing file fails the
    // comparison without being opened.
    EXPECT_EQ(Saved(), c.SavedAfter);
    EXPECT_EQ(PopupOpened(), c.PopupOpened);
    EXPECT_EQ(Slot0(), c.TutorialSpells ? CharacterSpellType::Teleportation : CharacterSpellType::Nothing);
}

// In the rows StateNone and StateOutOfRange the record already counts as started, so it is Init
// that turns 0 or 9 into Game and saves 1 in its place. In state UpgradeBaseSpell the popup still
// opens, but the tutorial's spells are no longer put on. The last argument names each test after
// its row, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    StoredRecords, TutorialStartUpTest,
    ::testing::Values(
        StartUpCase{"None", std::nullopt, TutorialStateType::Game, Record(true, false, 1, 0), true, true},
        // Never a step of its own: the first run starts as on a first start.
        StartUpCase{"StateNone", Record(true, false, 0, 0), TutorialStateType::Game, Record(true, false, 1, 0), true, true},
        StartUpCase{"Game", Record(true, false, 1, 0), TutorialStateType::Game, Record(true, false, 1, 0), true, true},
        StartUpCase{"UpgradeBaseSpell", Record(true, false, 2, 2), TutorialStateType::UpgradeBaseSpell,
                    Record(true, false, 2, 2), true, false},
        StartUpCase{"Completed", Record(true, true, 7, 3), TutorialStateType::Completed, Record(true, true, 7, 3), false,
                    false},
        // Kept aside: the tutorial starts afresh.
        StartUpCase{"Unreadable", std::string(), TutorialStateType::Game, Record(true, false, 1, 0), true, true},
        StartUpCase{"StateOutOfRange", Record(true, false, 9, 0), TutorialStateType::Game, Record(true, false, 1, 0),
                    true, true}),
    [](const ::testing::TestParamInfo<StartUpCase>& info) { return std::string(info.param.Name); });

TEST_F(TutorialManagerTest, AFirstStartWritesNothingBeforeStartTutorial) {
    Manager.Init();
    EXPECT_FALSE(Saved());
    // Game is already the state in memory before the tutorial starts, so the state alone does not
    // show whether it was started; IsTutorialStarted does.
    EXPECT_EQ(Manager.CurrentState(), TutorialStateType::Game);
    EXPECT_FALSE(Manager.TutorialData().IsTutorialStarted);
    Manager.StartTutorial();
    EXPECT_EQ(Saved(), Record(true, false, 1, 0));
}

TEST_F(TutorialManagerTest, TheStoredStarCountIsReadBackAndKeptByTheNextSave) {
    Store(Record(true, false, 2, 2));
    StartUp();
    EXPECT_EQ(Manager.TutorialData().StarCount(), 2);
    // Changes the state alone, from 2 to 3. The record is written whole, so a star count that had
    // not been loaded would be overwritten with 0 here.
    Manager.ChangeState(TutorialStateType::FirstlyLevelGame);
    EXPECT_EQ(Saved(), Record(true, false, 3, 2));
}

TEST_F(TutorialManagerTest, AStarCountBelowZeroIsMendedToZero) {
    Store(Record(true, false, 2, -4));
    StartUp();
    EXPECT_EQ(Manager.TutorialData().StarCount(), 0);
    // The mended count is on disk straight after the start, with no state change needed to save
    // it.
    EXPECT_EQ(Saved(), Record(true, false, 2, 0));
}

// One row of the state machine: the state to begin in, the call to make, and the state and
// completion flag expected from it.
struct StepCase {
    const char* Name;
    TutorialStateType From;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the manager they are given.
    void (*Act)(TutorialManager&);
    TutorialStateType To;
    bool Completed;
};

class TutorialStateMachineTest : public TutorialManagerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TutorialStateMachineTest, EachTriggerMovesTheStateAsItsRowSaysAndSavesAtOnce) {
    const StepCase& c = GetParam();
    // Each row begins from a stored record and not from the row before it, so a broken step fails
    // on its own without dragging the later ones along.
    Store(Record(true, false, static_cast<int>(c.From), 0));
    StartUp();
    c.Act(Manager);
    EXPECT_EQ(Manager.CurrentState(), c.To);
    // Read directly after the call with nothing in between, so a save put off until later would
    // fail.
    EXPECT_EQ(Saved(), Record(true, c.Completed, static_cast<int>(c.To), 0));
}

// LevelClicked moves the state from FirstlyLevelGame and from no other state tried here: before
// the upgrade, or when tapped again, it leaves the state as it was. CompleteTutorial is the one
// trigger in the table that also sets the completion flag.
INSTANTIATE_TEST_SUITE_P(
    Triggers, TutorialStateMachineTest,
    ::testing::Values(
        StepCase{"FirstRunWon", TutorialStateType::Game,
                 [](TutorialManager& m) { m.ChangeState(TutorialStateType::UpgradeBaseSpell); },
                 TutorialStateType::UpgradeBaseSpell, false},
        StepCase{"BaseSpellUpgraded", TutorialStateType::UpgradeBaseSpell,
                 [](TutorialManager& m) { m.ChangeState(TutorialStateType::FirstlyLevelGame); },
                 TutorialStateType::FirstlyLevelGame, false},
        StepCase{"LevelTapped", TutorialStateType::FirstlyLevelGame, [](TutorialManager& m) { m.LevelClicked(); },
                 TutorialStateType::WaitNeededLevel, false},
        StepCase{"LevelTappedBeforeTheUpgrade", TutorialStateType::UpgradeBaseSpell,
                 [](TutorialManager& m) { m.LevelClicked(); }, TutorialStateType::UpgradeBaseSpell, false},
        StepCase{"LevelTappedAgain", TutorialStateType::WaitNeededLevel, [](TutorialManager& m) { m.LevelClicked(); },
                 TutorialStateType::WaitNeededLevel, false},
        StepCase{"SlotLevelWon", TutorialStateType::WaitNeededLevel,
                 [](TutorialManager& m) { m.ChangeState(TutorialStateType::UnlockedSpecialSpell); },
                 TutorialStateType::UnlockedSpecialSpell, false},
        StepCase{"SpecialSpellBought", TutorialStateType::UnlockedSpecialSpell,
                 [](TutorialManager& m) { m.ChangeState(TutorialStateType::EquipSpecialSpell); },
                 TutorialStateType::EquipSpecialSpell, false},
        StepCase{"SpecialSpellEquipped", TutorialStateType::EquipSpecialSpell,
                 [](TutorialManager& m) { m.CompleteTutorial(); }, TutorialStateType::Completed, true}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.Name); });

TEST_F(TutorialManagerTest, ALevelTappedOutsideFirstlyLevelGameWritesNothing) {
    Store(Record(true, false, 2, 0));
    StartUp();
    // Taken after StartUp, so that a save made during the start is not mistaken for one made by
    // the tap.
    const auto before = std::filesystem::last_write_time(File());
    const std::string text = PlatformTestFiles::ReadAll(File());
    Manager.LevelClicked();
    // A new save draws a new vector, so the same text means no save.
    EXPECT_EQ(PlatformTestFiles::ReadAll(File()), text);
    EXPECT_EQ(std::filesystem::last_write_time(File()), before);
}

struct StarsCase {
    float Time;
    int Stars;
};

class FirstRunStarsTest : public TutorialManagerTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(FirstRunStarsTest, AWinBeatsTheThresholdsItIsStrictlyFasterThan) {
    StartUp();
    Manager.TutorialRewards(GetParam().Time);
    EXPECT_EQ(Balance(CurrencyType::Star), GetParam().Stars);
    EXPECT_EQ(Reward(CurrencyType::Star), GetParam().Stars);
    EXPECT_EQ(Manager.TutorialData().StarCount(), GetParam().Stars);
}

// A star needs a time strictly below its threshold. 40 beats 60 and 45 but not 30, which makes 2;
// 45 beats only 60, which makes 1; 60 beats none; 29.5 beats all three.
INSTANTIATE_TEST_SUITE_P(Thresholds60_45_30, FirstRunStarsTest,
                         ::testing::Values(StarsCase{40, 2}, StarsCase{70, 0}, StarsCase{60, 0}, StarsCase{45, 1},
                                           StarsCase{29.5f, 3}));

TEST_F(TutorialManagerTest, TheFirstRunsWinPaysOnceAndTheFollowingStateChangeSavesItsStars) {
    StartUp();
    // Before any award there is no result at all, which differs from a result of 0 stars.
    EXPECT_FALSE(Manager.GetRewardResult());
    // 40 s is worth 2 stars on top of the 100 coins. The wallets and the star count change in
    // memory straight away.
    Manager.TutorialRewards(40);
    // Nothing saved by the award itself.
    EXPECT_EQ(Saved(), Record(true, false, 1, 0));
    // This save carries the new state and the 2 stars from the award together, so an award must be
    // followed by a state change for its stars to reach the disk.
    Manager.ChangeState(TutorialStateType::UpgradeBaseSpell);
    // Takes the tutorial's spells off again, which brings back the player's own, still empty
    // selection.
    Manager.ToggleTutorialSpells(false);
    EXPECT_EQ(Saved(), Record(true, false, 2, 2));
    EXPECT_EQ(Balance(CurrencyType::Coin), 100);
    EXPECT_EQ(Balance(CurrencyType::Star), 2);
    EXPECT_EQ(Reward(CurrencyType::Coin), 100);
    EXPECT_EQ(Reward(CurrencyType::Star), 2);
    EXPECT_EQ(Slot0(), CharacterSpellType::Nothing);

    // Past state Game the call pays nothing and the last award stays.
    Manager.TutorialRewards(10);
    // A time of 10 s would beat all three thresholds, so a second payment would show as 200 coins
    // and 5 stars.
    EXPECT_EQ(Balance(CurrencyType::Coin), 100);
    EXPECT_EQ(Balance(CurrencyType::Star), 2);
    EXPECT_EQ(Reward(CurrencyType::Star), 2);
    EXPECT_EQ(Manager.TutorialData().StarCount(), 2);
}

TEST_F(TutorialManagerTest, ALaterStartPastTheFirstRunNeverPays) {
    Store(Record(true, false, 2, 0));
    StartUp();
    Manager.TutorialRewards(10);
    EXPECT_EQ(Balance(CurrencyType::Coin), 0);
    EXPECT_EQ(Balance(CurrencyType::Star), 0);
    // An award lives in memory only, so a manager that starts past the first run has none to show.
    EXPECT_FALSE(Manager.GetRewardResult());
}

TEST_F(TutorialManagerTest, ACompletedTutorialMakesNoRewardsAndOpensNoPopup) {
    // A record completed in state Game (written by hand) still pays nothing: no rewards exist.
    Store(Record(true, true, 1, 0));
    StartUp();
    Manager.TutorialRewards(10);
    EXPECT_EQ(Balance(CurrencyType::Coin), 0);
    EXPECT_FALSE(Manager.GetRewardResult());
    EXPECT_FALSE(PopupOpened());
    // The state is Game, yet the slot is empty: a completed tutorial does not put its spells on,
    // whatever its state says.
    EXPECT_EQ(Slot0(), CharacterSpellType::Nothing);
}

TEST_F(TutorialManagerTest, ASaveThatFailsIsLoggedAndTheStateKeptInMemory) {
    StartUp();
    // The start has already written a record here, and a folder cannot be created where a regular
    // file exists.
    std::filesystem::remove(File());
    // A folder where the file should be: the write cannot replace it.
    std::filesystem::create_directory(File());
    // The failed write must not escape as an exception. The player goes on in the new state,
    // although the disk does not have it.
    Manager.ChangeState(TutorialStateType::UpgradeBaseSpell);
    EXPECT_EQ(Manager.CurrentState(), TutorialStateType::UpgradeBaseSpell);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "The tutorial's progress [TutorialData] could not be saved"));
}

TEST_F(TutorialManagerTest, TheServiceReadsTheSlotLevelAndTheStarTimesFromItsConfiguration) {
    StartUp();
    // The catalogue is built with {2, 4, 6}, and the first of those is the level expected here.
    EXPECT_EQ(Manager.GetFirstUnlockedSpecialSpellLevel(), 2);
    // The times come back in the order they were configured, slowest first.
    EXPECT_EQ(Manager.TutorialTimeForStar(), (std::vector<float>{60, 45, 30}));
    EXPECT_EQ(Manager.Priority(), 1);
}

} // namespace
