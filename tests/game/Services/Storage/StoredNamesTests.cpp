// The names and shapes of what players already have on their disks: a renamed constant or member
// would silently lose their progress, so each is pinned here as it is written.
#include "Audio/Data/AudioMixerGroups.h"
#include "GamePlay/GameModes/Levels/LevelData.h"
#include "Services/Currency/CurrencyType.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Storage/StorageService.h"
#include "Services/Timer/DailyEventService.h"

#include "engine/Platform/ScopedPlatformSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using Services::Storage::StorageConstants;
using Services::Storage::StorageService;

namespace {

// Pairs a constant with the text it must hold. Stored has to stay a typed-out literal: taken from
// the constant, it would change along with it and the comparison could never fail.
struct StoredName {
    const char* Constant;
    const char* Stored;
};

// Save files: the key is also the file's name in the data folder.
const StoredName SAVE_FILES[] = {
    {StorageConstants::CURRENCIES, "Currencies"},
    {StorageConstants::ACCOUNT_KEY, "AccountData"},
    {StorageConstants::AUDIO_SETTINGS, "AudioSettings"},
    {StorageConstants::CAMERA_Z_OFFSET_KEY, "CameraZOffset"},
    {Services::Timer::DailyEventService::LAST_DAILY_EVENT_TIME_KEY, "LastDailyEventTime"},
    {StorageConstants::SPELLS, "Spells"},
    {StorageConstants::SELECTED_SPECIAL_SPELLS, "SelectedSpecialSpells"},
    {StorageConstants::COSMETICS, "Cosmetics"},
    {StorageConstants::SELECTED_COSMETICS, "SelectedCosmetics"},
    {StorageConstants::LEVELS_DATA_KEY, "LevelsData"},
    {StorageConstants::ENDLESS_DATA_KEY, "EndlessData"},
    {StorageConstants::ENDLESS_STARS_AVAILABLE_FOR_PICKUP, "EndlessStarsAvailableForPickup"},
    {StorageConstants::TUTORIAL_DATA_KEY, "TutorialData"},
    {StorageConstants::ENVIRONMENTS, "Environments"},
    {StorageConstants::SELECTED_ENVIRONMENT, "SelectedEnvironment"},
};

// Entries of the preference file.
const StoredName PREFERENCES[] = {
    {StorageConstants::ORIENTATION_KEY, "Orientation"},
    {StorageConstants::GRAPHICS_QUALITY_KEY, "GraphicsQuality"},
    {StorageConstants::LOCALIZATION_KEY, "Localization"},
};

// Sandbox stands before Storage because members are built in order and destroyed in reverse: the
// store comes to life once the sandbox exists and is gone before the sandbox is removed.
class StoredNamesTest : public ::testing::Test {
protected:
    Engine::ScopedPlatformSandbox Sandbox;
    StorageService Storage;
};

TEST_F(StoredNamesTest, EveryKeyKeepsTheNameItIsStoredUnder) {
    for (const StoredName& name : SAVE_FILES) {
        EXPECT_STREQ(name.Constant, name.Stored);
        // The value 1 is arbitrary, since the test looks at the file's name and not its content.
        // The check that follows goes by the literal, so a store that put the key into some other
        // file would fail even with the constant intact.
        Storage.SaveData(name.Constant, 1);
        EXPECT_TRUE(std::filesystem::is_regular_file(Sandbox.DataFolder() / name.Stored)) << name.Stored;
    }
    // These entries share one file, so there is no file per key to look for and the text alone is
    // compared.
    for (const StoredName& name : PREFERENCES) EXPECT_STREQ(name.Constant, name.Stored);
}

TEST_F(StoredNamesTest, LevelsAreSavedWithTheirMembersInOrder) {
    using GamePlay::GameModes::Levels::LevelData;
    // The constructor takes the passing time before the first-win flag, while the record holds
    // them the other way round: 31.5f, false becomes "IsFirstWin": false and then "PassingTime":
    // 31.5. Swapping arguments to match the text would not give the same level.
    Storage.SaveData(StorageConstants::LEVELS_DATA_KEY,
                     std::vector<LevelData>{LevelData(1, true, 31.5f, false, 2),
                                            LevelData(2, true, LevelData::DEFAULT_PASSING_TIME, true, 0)});
    // The whole text is compared, so a change of indentation, member order or number format fails
    // here as well as a new name. The second level's 2.1474836e+09 is how DEFAULT_PASSING_TIME is
    // written, with enough digits for the read below to give back exactly the same float.
    EXPECT_EQ(Storage.LoadText("LevelsData"), "[\n"
                                              "  {\n"
                                              "    \"Level\": 1,\n"
                                              "    \"IsOpened\": true,\n"
                                              "    \"IsFirstWin\": false,\n"
                                              "    \"PassingTime\": 31.5,\n"
                                              "    \"StarCount\": 2\n"
                                              "  },\n"
                                              "  {\n"
                                              "    \"Level\": 2,\n"
                                              "    \"IsOpened\": true,\n"
                                              "    \"IsFirstWin\": true,\n"
                                              "    \"PassingTime\": 2.1474836e+09,\n"
                                              "    \"StarCount\": 0\n"
                                              "  }\n"
                                              "]");
    // The fallback is an empty list, so a record that was not found shows up as a size of 0. The
    // size is asserted, not just expected, because loaded[1] would otherwise be read out of
    // bounds.
    auto loaded = Storage.LoadData(StorageConstants::LEVELS_DATA_KEY, std::vector<LevelData>{});
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].PassingTime(), LevelData::DEFAULT_PASSING_TIME);
}

TEST_F(StoredNamesTest, BalancesAndVolumesAreSavedUnderTheirNames) {
    std::vector<std::string> currencies;
    for (auto type : Services::Currency::ALL_CURRENCY_TYPES) currencies.push_back(Services::Currency::CurrencyTypeName(type));
    // Comparing the complete list pins the number and order of the currencies too: a fourth one
    // fails here until its name is added.
    EXPECT_EQ(currencies, (std::vector<std::string>{"Coin", "Crystal", "Star"}));

    using Audio::AudioMixerGroups;
    Storage.SaveData(StorageConstants::AUDIO_SETTINGS,
                     std::map<AudioMixerGroups, float>{{AudioMixerGroups::Master, 0.7f},
                                                       {AudioMixerGroups::Music, 1.0f},
                                                       {AudioMixerGroups::Sounds, 0.0f},
                                                       {AudioMixerGroups::UI, 0.5f}});
    // Groups are stored by name, not by number. The volumes show the number format: 0.7f is
    // written as 0.7 without the float's rounding tail, and whole values keep their ".0".
    EXPECT_EQ(Storage.LoadText("AudioSettings"),
              "{\n  \"Master\": 0.7,\n  \"Music\": 1.0,\n  \"Sounds\": 0.0,\n  \"UI\": 0.5\n}");
}

} // namespace
