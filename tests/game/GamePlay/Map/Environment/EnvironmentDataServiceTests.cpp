// The themes' keeper over the real save store, its files read back with the independent decoder.
#include "GamePlay/Map/Environment/Data/EnvironmentCollection.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"
#include "Services/Storage/StorageService.h"
#include "tests/support/CaseName.h"
#include "tests/support/SaveFileDecoder.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"
#include "engine/Platform/PlatformTestFiles.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using GamePlay::Map::Environment::Data::EnvironmentCollection;
using GamePlay::Map::Environment::Data::EnvironmentConfig;
using GamePlay::Map::Environment::Data::EnvironmentDataService;
using GamePlay::Map::Environment::Data::EnvironmentType;
using Entry = GamePlay::Map::Environment::Data::EnvironmentData;
using Entries = std::vector<Entry>;
using Types = std::vector<EnvironmentType>;
using T = EnvironmentType;

// Stored keys, as the save files are named.
const char* const ENVIRONMENTS = "Environments";
const char* const SELECTED = "SelectedEnvironment";

// In the order of their stored numbers, Forest 1 to SpaceStation 8, which the JSON texts below
// rely on. None is 0, and 42 serves as a number that no theme has.
const Types ALL{T::Forest, T::Cave, T::Village, T::Kingdom, T::Desert, T::Winter, T::Autumn, T::SpaceStation};

// What a first start owns: Forest alone.
const Entries FIRST_ENTRIES{{T::Forest, true},  {T::Cave, false},   {T::Village, false}, {T::Kingdom, false},
                            {T::Desert, false}, {T::Winter, false}, {T::Autumn, false},  {T::SpaceStation, false}};

// The eight themes in catalogue order; the default is Village, so that a fresh selection tells
// the default apart from the first theme.
EnvironmentCollection Catalogue(const Types& types = ALL, std::optional<EnvironmentType> defaultType = T::Village) {
    EnvironmentCollection collection;
    for (EnvironmentType type : types) {
        auto config = std::make_shared<EnvironmentConfig>();
        config->Type = type;
        collection.EnvironmentConfigs.push_back(config);
        // The default is the very object in the list, not a copy, so tests can compare addresses.
        // An empty optional equals no type, so std::nullopt leaves the catalogue without a
        // default, as does a default type that is not among the given ones.
        if (defaultType == type) collection.DefaultConfig = config;
    }
    return collection;
}

// Each test arranges the files and the catalogue first, then calls Start, then looks at the
// service and at the files. The files are read around the store, so a mistake shared by its saving
// and its loading would still show.
class EnvironmentDataServiceTest : public ::testing::Test {
protected:
    // The service as the start-up makes and starts it.
    EnvironmentDataService& Start() {
        // A second call acts as a restart: a new service takes over the same catalogue and store,
        // and has to find its state in the files. The earlier service is destroyed by the
        // assignment, so references to it and its listeners are gone from then on.
        Service = std::make_unique<EnvironmentDataService>(Collection, Storage);
        Service->Init();
        return *Service;
    }

    // A record as an earlier session left it.
    void Store(const char* key, const std::string& json) { Storage.SaveText(key, json); }

    // Asks the file system and not the store, so it tells whether a file is really there.
    bool IsStored(const char* key) const { return std::filesystem::exists(Sandbox.DataFolder() / key); }
    std::set<std::string> StoredKeys() const {
        std::set<std::string> keys;
        // Iterating a folder that does not exist would throw, and a test that saves nothing may
        // have none. No folder counts as no keys.
        if (!std::filesystem::exists(Sandbox.DataFolder())) return keys;
        for (const auto& file : std::filesystem::directory_iterator(Sandbox.DataFolder())) {
            keys.insert(file.path().filename().string());
        }
        return keys;
    }
    // The JSON text of a save file, decrypted without the store.
    std::string StoredText(const char* key) const {
        // The key serves twice, as the file's name and as an input of the decoder, next to the
        // sandbox's device id.
        return TestSupport::DecryptIndependently(PlatformTestFiles::ReadAll(Sandbox.DataFolder() / key),
                                                 Engine::ScopedPlatformSandbox::DEVICE_ID, key);
    }
    Engine::Json StoredJson(const char* key) const { return Engine::JsonText::Parse(StoredText(key)); }

    // Hands out the catalogue's own object, so a comparison with it checks identity and not just
    // equal content. It gives null for a type the catalogue lacks, so a check against such a type
    // would expect null.
    std::shared_ptr<const EnvironmentConfig> Config(EnvironmentType type) const {
        for (const auto& config : Collection.EnvironmentConfigs) {
            if (config->Type == type) return config;
        }
        return nullptr;
    }
    // Needs a started service. It keeps the order the service gives, so the expected lists below
    // check the order too.
    Types Locked() const {
        Types types;
        for (const auto& config : Service->GetLockedEnvironments()) types.push_back(config->Type);
        return types;
    }

    // Members are built from top to bottom and destroyed the other way round: the sandbox stands
    // before the store exists and outlives it, and the service goes before the store and the
    // catalogue it was given.
    Engine::ScopedPlatformSandbox Sandbox;
    Engine::ScopedLogCapture Log;
    Services::Storage::StorageService Storage;
    // A test that wants another catalogue assigns it before Start, since the service reads it
    // while starting.
    EnvironmentCollection Collection = Catalogue();
    std::unique_ptr<EnvironmentDataService> Service;
};

TEST_F(EnvironmentDataServiceTest, AFreshInstallOwnsForestSelectsTheDefaultAndWritesNothing) {
    auto& service = Start();
    EXPECT_EQ(EnvironmentDataService::BASE, T::Forest);
    EXPECT_EQ(service.EnvironmentData(), FIRST_ENTRIES);
    // The default is Village, which FIRST_ENTRIES has locked: being selected and being owned are
    // separate matters.
    EXPECT_EQ(service.Selected(), Collection.DefaultConfig.get());
    EXPECT_EQ(Locked(), (Types{T::Cave, T::Village, T::Kingdom, T::Desert, T::Winter, T::Autumn, T::SpaceStation}));
    EXPECT_TRUE(service.StartCutscenePlayed);
    EXPECT_TRUE(service.EndCutscenePlayed);
    EXPECT_EQ(service.Priority(), 1);
    // Neither key may appear, as starting only reads. A file comes into being with the first
    // change.
    EXPECT_TRUE(StoredKeys().empty());
}

// Text turns into the name of the test case. An empty Stored means that no file exists before the
// start, which is not the same as a file holding 0.
struct SelectionCase {
    const char* Text;
    std::optional<std::string> Stored;  // "SelectedEnvironment" as a file holds it
    EnvironmentType Selected;
    bool KeptAside = false;  // unreadable: moved out of the way, so that the next save is fresh
};

class StoredSelection : public EnvironmentDataServiceTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(StoredSelection, PicksItsTheme) {
    const SelectionCase& c = GetParam();
    // The record must be in place before Start, which reads it once.
    if (c.Stored) Store(SELECTED, *c.Stored);
    EXPECT_EQ(Start().Selected(), Config(c.Selected).get());
    // Loading writes nothing back.
    EXPECT_EQ(IsStored(SELECTED), c.Stored && !c.KeptAside);
    EXPECT_FALSE(IsStored(ENVIRONMENTS));
    // The error is expected in exactly the cases that set a file aside. A number that merely names
    // no theme falls back without one.
    EXPECT_EQ(Log->Contains(Engine::LogLevel::Error, "[SelectedEnvironment]"), c.KeptAside);
}

// Two fallbacks are told apart here. With no record or an unreadable one, such as a text in place
// of a number, the default Village is taken. A readable number that the catalogue lacks, 42 or 0,
// gives the first theme, Forest.
INSTANTIATE_TEST_SUITE_P(Cases, StoredSelection,
                         ::testing::Values(SelectionCase{"nothing stored: the default", std::nullopt, T::Village},
                                           SelectionCase{"Desert stored: Desert", "5", T::Desert},
                                           SelectionCase{"SpaceStation stored", "8", T::SpaceStation},
                                           SelectionCase{"a theme no longer in the catalogue: the first", "42", T::Forest},
                                           SelectionCase{"None stored: the first", "0", T::Forest},
                                           SelectionCase{"an unreadable record: the default", "\"Desert\"", T::Village, true}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Text); });

TEST_F(EnvironmentDataServiceTest, AThemeMissingFromTheCatalogueSelectsTheFirstEvenWhenTheDefaultIsAnother) {
    Collection = Catalogue({T::Cave, T::Desert}, T::Desert);
    // 3 is Village, which this catalogue lacks. Cave comes first and Desert is the default, so the
    // result shows which of the two stands in.
    Store(SELECTED, "3");
    EXPECT_EQ(Start().Selected(), Config(T::Cave).get());
}

TEST_F(EnvironmentDataServiceTest, ASelectionWritesOnlyTheSelectedThemeAsANumberAndTellsItsListeners) {
    auto& service = Start();
    std::vector<const EnvironmentConfig*> heard;
    bool storedWhenHeard = false;
    service.OnEnvironmentChanged.Subscribe([&](const EnvironmentConfig& config) {
        heard.push_back(&config);
        // Looked up inside the listener, so it proves that the file is written before anyone is
        // told. Checked after the call, the order would not show.
        storedWhenHeard = IsStored(SELECTED);
    });
    service.ChangeEnvironment(Config(T::Desert));
    EXPECT_EQ(service.Selected(), Config(T::Desert).get());
    // Comparing the whole set of files also shows that the list of owned themes was not written.
    EXPECT_EQ(StoredKeys(), std::set<std::string>{SELECTED});
    EXPECT_EQ(StoredText(SELECTED), "5");
    EXPECT_EQ(heard, (std::vector<const EnvironmentConfig*>{Config(T::Desert).get()}));
    EXPECT_TRUE(storedWhenHeard);
    // The service does not ask whether the theme is owned.
    EXPECT_EQ(service.EnvironmentData(), FIRST_ENTRIES);

    // A new service reads the file back. Desert is still locked, and the load does not turn it
    // down for that.
    EXPECT_EQ(Start().Selected(), Config(T::Desert).get());
}

TEST_F(EnvironmentDataServiceTest, ClearingTheSelectionSelectsAndStoresTheDefault) {
    Store(SELECTED, "8");
    auto& service = Start();
    int heard = 0;
    service.OnEnvironmentChanged.Subscribe([&](const EnvironmentConfig& config) {
        ++heard;
        EXPECT_EQ(&config, Collection.DefaultConfig.get());
    });
    // Null stands for the default: it is selected, announced once, and saved as its own number, so
    // 8 gives way to 3 and the file is not removed.
    service.ChangeEnvironment(nullptr);
    EXPECT_EQ(service.Selected(), Collection.DefaultConfig.get());
    EXPECT_EQ(StoredText(SELECTED), "3");
    EXPECT_EQ(heard, 1);
}

TEST_F(EnvironmentDataServiceTest, AnUnlockWritesOnlyTheWholeListDefaultsIncludedAndTellsItsListeners) {
    auto& service = Start();
    Types heard;
    bool storedWhenHeard = false;
    service.OnEnvironmentUnlocked.Subscribe([&](EnvironmentType type) {
        heard.push_back(type);
        // As with the selection, the save must come before the announcement.
        storedWhenHeard = IsStored(ENVIRONMENTS);
    });
    service.UnlockEnvironment(T::Kingdom);
    EXPECT_EQ(StoredKeys(), std::set<std::string>{ENVIRONMENTS});
    // Both sides are parsed, so spacing in the stored text does not matter. All eight entries are
    // there although only Kingdom changed, since the entries a first start fills in are saved
    // along with it.
    EXPECT_EQ(StoredJson(ENVIRONMENTS), Engine::JsonText::Parse(R"([
        {"Type": 1, "IsUnlocked": true}, {"Type": 2, "IsUnlocked": false}, {"Type": 3, "IsUnlocked": false},
        {"Type": 4, "IsUnlocked": true}, {"Type": 5, "IsUnlocked": false}, {"Type": 6, "IsUnlocked": false},
        {"Type": 7, "IsUnlocked": false}, {"Type": 8, "IsUnlocked": false}])"));
    EXPECT_EQ(heard, Types{T::Kingdom});
    EXPECT_TRUE(storedWhenHeard);
    EXPECT_EQ(service.Selected(), Collection.DefaultConfig.get()) << "an unlock does not select";

    // After the restart Kingdom is missing from the locked themes, so the saved list is what the
    // new service works from.
    Start();
    EXPECT_EQ(Locked(), (Types{T::Cave, T::Village, T::Desert, T::Winter, T::Autumn, T::SpaceStation}));
}

// Written holds the whole list expected after the call. Left empty it means that the call must not
// touch the file, whether there was one or not.
struct UnlockCase {
    const char* Text;
    std::optional<std::string> Stored;  // "Environments" as a file holds it
    EnvironmentType Unlocked;
    int Announced;                      // how many times OnEnvironmentUnlocked is raised
    std::optional<std::string> Written; // the list then stored, or nothing written
};

class Unlocking : public EnvironmentDataServiceTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocking, SetsAndSavesEveryEntryOfTheType) {
    const UnlockCase& c = GetParam();
    if (c.Stored) Store(ENVIRONMENTS, *c.Stored);
    // Taken before Start, so that a change made by loading would be noticed as well as one made by
    // the unlock.
    const std::string before = c.Stored ? StoredText(ENVIRONMENTS) : "";
    auto& service = Start();
    int announced = 0;
    service.OnEnvironmentUnlocked.Subscribe([&](EnvironmentType type) {
        ++announced;
        EXPECT_EQ(type, c.Unlocked);
    });
    service.UnlockEnvironment(c.Unlocked);
    EXPECT_EQ(announced, c.Announced);
    if (c.Written) {
        EXPECT_EQ(StoredJson(ENVIRONMENTS), Engine::JsonText::Parse(*c.Written));
    } else {
        // Nothing may be written: a file that was absent stays absent, and one that was there
        // keeps its text.
        EXPECT_EQ(IsStored(ENVIRONMENTS), c.Stored.has_value());
        if (c.Stored) {
            EXPECT_EQ(StoredText(ENVIRONMENTS), before);
        }
    }
}

// One call reaches every entry of the type, so Cave given twice is announced twice. None has no
// entry, so it is neither saved nor announced. In the last case 1, 3 and 42 are stored; the load
// appends 2, 4, 5, 6, 7 and 8 as locked in catalogue order, the unlock then turns 8 on, and the
// unknown 42 is written back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, Unlocking,
    ::testing::Values(
        UnlockCase{"an owned theme is saved and announced again", std::nullopt, T::Forest, 1,
                   R"([{"Type": 1, "IsUnlocked": true}, {"Type": 2, "IsUnlocked": false}, {"Type": 3, "IsUnlocked": false},
                       {"Type": 4, "IsUnlocked": false}, {"Type": 5, "IsUnlocked": false}, {"Type": 6, "IsUnlocked": false},
                       {"Type": 7, "IsUnlocked": false}, {"Type": 8, "IsUnlocked": false}])"},
        UnlockCase{"a type given twice: both entries, two saves and two announcements",
                   R"([{"Type": 1, "IsUnlocked": true}, {"Type": 2, "IsUnlocked": false}, {"Type": 2, "IsUnlocked": false},
                       {"Type": 3, "IsUnlocked": false}, {"Type": 4, "IsUnlocked": false}, {"Type": 5, "IsUnlocked": false},
                       {"Type": 6, "IsUnlocked": false}, {"Type": 7, "IsUnlocked": false}, {"Type": 8, "IsUnlocked": false}])",
                   T::Cave, 2,
                   R"([{"Type": 1, "IsUnlocked": true}, {"Type": 2, "IsUnlocked": true}, {"Type": 2, "IsUnlocked": true},
                       {"Type": 3, "IsUnlocked": false}, {"Type": 4, "IsUnlocked": false}, {"Type": 5, "IsUnlocked": false},
                       {"Type": 6, "IsUnlocked": false}, {"Type": 7, "IsUnlocked": false}, {"Type": 8, "IsUnlocked": false}])"},
        UnlockCase{"a type without an entry changes nothing", std::nullopt, T::None, 0, std::nullopt},
        UnlockCase{"a theme the stored list lacks was added locked, and is owned and written with the rest",
                   R"([{"Type": 1, "IsUnlocked": true}, {"Type": 3, "IsUnlocked": true}, {"Type": 42, "IsUnlocked": false}])",
                   T::SpaceStation, 1,
                   R"([{"Type": 1, "IsUnlocked": true}, {"Type": 3, "IsUnlocked": true}, {"Type": 42, "IsUnlocked": false},
                       {"Type": 2, "IsUnlocked": false}, {"Type": 4, "IsUnlocked": false}, {"Type": 5, "IsUnlocked": false},
                       {"Type": 6, "IsUnlocked": false}, {"Type": 7, "IsUnlocked": false}, {"Type": 8, "IsUnlocked": true}])"}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Text); });

// Loaded is compared entry by entry, order included. Locked is what the service derives from those
// entries for the catalogue's themes.
struct LoadCase {
    const char* Text;
    std::string Stored;  // "Environments" as a file holds it
    Entries Loaded;
    Types Locked;
    bool KeptAside = false;  // unreadable: moved out of the way, so that the next save is fresh
};

class StoredList : public EnvironmentDataServiceTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(StoredList, IsKeptAndCompletedWithoutWriting) {
    const LoadCase& c = GetParam();
    Store(ENVIRONMENTS, c.Stored);
    // Read through the decoder before the service exists, so the comparison at the end covers all
    // that Start does.
    const std::string before = StoredText(ENVIRONMENTS);
    Start();
    EXPECT_EQ(Service->EnvironmentData(), c.Loaded);
    EXPECT_EQ(Locked(), c.Locked);
    EXPECT_FALSE(IsStored(SELECTED));
    // Only an unreadable list may log an error. An unknown type, a repeated one or a short list is
    // accepted without one.
    EXPECT_EQ(Log->Contains(Engine::LogLevel::Error, "[Environments]"), c.KeptAside);
    if (c.KeptAside) {
        EXPECT_FALSE(IsStored(ENVIRONMENTS));
    } else {
        EXPECT_EQ(StoredText(ENVIRONMENTS), before) << "the load writes nothing";
    }
}

// Stored entries keep their place, and missing themes follow in catalogue order, locked except for
// Forest. So a list with only 6 becomes Winter, then Forest owned, then Cave, Village, Kingdom,
// Desert, Autumn and SpaceStation locked. A Forest stored as locked stays locked. Autumn, stored
// first locked and then owned, counts as owned and is not among the locked themes. The unreadable
// case is an object where a list is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredList,
    ::testing::Values(
        LoadCase{"an empty list: the first start's", "[]", FIRST_ENTRIES,
                 {T::Cave, T::Village, T::Kingdom, T::Desert, T::Winter, T::Autumn, T::SpaceStation}},
        LoadCase{"themes that joined later are added locked after the stored entries",
                 R"([{"Type": 1, "IsUnlocked": true}, {"Type": 5, "IsUnlocked": true}, {"Type": 2, "IsUnlocked": false}])",
                 {{T::Forest, true}, {T::Desert, true}, {T::Cave, false}, {T::Village, false}, {T::Kingdom, false},
                  {T::Winter, false}, {T::Autumn, false}, {T::SpaceStation, false}},
                 {T::Cave, T::Village, T::Kingdom, T::Winter, T::Autumn, T::SpaceStation}},
        LoadCase{"a list without the base theme gains it owned, as a first start has it",
                 R"([{"Type": 6, "IsUnlocked": true}])",
                 {{T::Winter, true}, {T::Forest, true}, {T::Cave, false}, {T::Village, false}, {T::Kingdom, false},
                  {T::Desert, false}, {T::Autumn, false}, {T::SpaceStation, false}},
                 {T::Cave, T::Village, T::Kingdom, T::Desert, T::Autumn, T::SpaceStation}},
        LoadCase{"stored entries stay as they are: a locked Forest, a type twice, an unknown type",
                 R"([{"Type": 1, "IsUnlocked": false}, {"Type": 7, "IsUnlocked": false}, {"Type": 7, "IsUnlocked": true},
                     {"Type": 42, "IsUnlocked": true}, {"Type": 2, "IsUnlocked": true}, {"Type": 3, "IsUnlocked": true},
                     {"Type": 4, "IsUnlocked": true}, {"Type": 5, "IsUnlocked": true}, {"Type": 6, "IsUnlocked": true},
                     {"Type": 8, "IsUnlocked": true}])",
                 {{T::Forest, false}, {T::Autumn, false}, {T::Autumn, true}, {static_cast<T>(42), true}, {T::Cave, true},
                  {T::Village, true}, {T::Kingdom, true}, {T::Desert, true}, {T::Winter, true}, {T::SpaceStation, true}},
                 {T::Forest}},
        LoadCase{"members are matched without regard to case", R"([{"type": 2, "isunlocked": true}])",
                 {{T::Cave, true}, {T::Forest, true}, {T::Village, false}, {T::Kingdom, false}, {T::Desert, false},
                  {T::Winter, false}, {T::Autumn, false}, {T::SpaceStation, false}},
                 {T::Village, T::Kingdom, T::Desert, T::Winter, T::Autumn, T::SpaceStation}},
        LoadCase{"an unreadable list is set aside: the first start's", R"({"Type": 1})", FIRST_ENTRIES,
                 {T::Cave, T::Village, T::Kingdom, T::Desert, T::Winter, T::Autumn, T::SpaceStation}, true}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Text); });

TEST_F(EnvironmentDataServiceTest, AThemeIsFoundByItsTypeOrElseTheFirstThemeStandsIn) {
    auto& service = Start();
    EXPECT_EQ(service.GetEnvironmentConfigByType(T::Winter), Config(T::Winter));
    EXPECT_EQ(service.GetEnvironmentConfigByType(T::None), Config(T::Forest));
    EXPECT_EQ(service.GetEnvironmentConfigByType(static_cast<T>(42)), Config(T::Forest));
}

TEST_F(EnvironmentDataServiceTest, WithoutADefaultTheFirstThemeIsSelected) {
    Collection = Catalogue({T::Kingdom, T::Forest}, std::nullopt);
    EXPECT_EQ(Start().Selected(), Config(T::Kingdom).get());
    // With no default to fall back on, null selects the first theme too, and Kingdom's number 4 is
    // saved.
    Service->ChangeEnvironment(nullptr);
    EXPECT_EQ(StoredText(SELECTED), "4");
}

// Both records are stored beforehand, to show that a start without any theme neither alters nor
// drops them.
TEST_F(EnvironmentDataServiceTest, AnEmptyCatalogueSaysSoOnceAndLeavesEverythingEmptyWithoutACrash) {
    Collection = Catalogue({}, std::nullopt);
    Store(ENVIRONMENTS, R"([{"Type": 1, "IsUnlocked": true}])");
    Store(SELECTED, "1");
    auto& service = Start();
    EXPECT_EQ(Log->Count(Engine::LogLevel::Error, "The environment catalogue has no theme (EnvironmentConfigs is empty)"), 1);
    EXPECT_EQ(service.Selected(), nullptr);
    EXPECT_EQ(service.GetEnvironmentConfigByType(T::Forest), nullptr);
    EXPECT_TRUE(service.GetLockedEnvironments().empty());
    // Missing entries are filled in from the catalogue, so with no themes nothing is added to the
    // single stored one.
    EXPECT_EQ(service.EnvironmentData(), (Entries{{T::Forest, true}})) << "what is stored is kept";
    int changed = 0;
    service.OnEnvironmentChanged.Subscribe([&](const EnvironmentConfig&) { ++changed; });
    // There is neither a default nor a first theme to turn to, so the call does nothing: no
    // listener hears of it and the stored 1 stays.
    service.ChangeEnvironment(nullptr);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(StoredText(SELECTED), "1");
    // Counted again after the lookups and the change, none of which may repeat the error from the
    // start.
    EXPECT_EQ(Log->Count(Engine::LogLevel::Error, "EnvironmentConfigs"), 1);
}

// IsStart chooses the flag and Availability is the value given to it. Start and End are both flags
// as expected after that single call.
struct CutsceneCase {
    const char* Text;
    bool IsStart;
    bool Availability;
    bool Start;
    bool End;
};

class CutsceneFlags : public EnvironmentDataServiceTest, public ::testing::WithParamInterface<CutsceneCase> {};

// Both flags begin as true, so the two cases that switch one off show that the other is left
// alone. The cases that switch one on only show that true stays true.
TEST_P(CutsceneFlags, SetOneFlagAndAreNeverSaved) {
    const CutsceneCase& c = GetParam();
    auto& service = Start();
    service.ChangeCutsceneAvailability(c.IsStart, c.Availability);
    EXPECT_EQ(service.StartCutscenePlayed, c.Start);
    EXPECT_EQ(service.EndCutscenePlayed, c.End);
    // The flags live in the service alone, so a new service begins with both true again.
    EXPECT_TRUE(StoredKeys().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CutsceneFlags,
                         ::testing::Values(CutsceneCase{"start off", true, false, false, true},
                                           CutsceneCase{"end off", false, false, true, false},
                                           CutsceneCase{"start on", true, true, true, true},
                                           CutsceneCase{"end on", false, true, true, true}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Text); });

} // namespace
