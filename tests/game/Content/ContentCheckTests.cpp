// The start-up check over a damaged copy of the shipped content: every fault is named by its
// file and its key, and the shipped content itself passes.
#include "Content/ContentCheck.h"
#include "Content/AudioContent.h"
#include "Content/CharacterContent.h"
#include "Content/ContentFiles.h"
#include "Content/EnemyContent.h"
#include "Content/LocalizationContent.h"
#include "Content/PhysicsContent.h"
#include "Content/UIContent.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Json/JsonFields.h"
#include "engine/Json/JsonText.h"
#include "engine/Localization/LocalizationSystem.h"

#include "support/CaseName.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace {

using Content::ContentCheck;
using Engine::Json;

// A copy of the shipped content to damage.
class ContentCopy {
public:
    // Gives each test its own files, so damage done in one case reaches neither the shipped
    // content nor another case. The contents land directly in the temporary folder, which keeps
    // relative paths such as "config/levels.json" the same in both places.
    ContentCopy() {
        std::filesystem::copy(Content::ContentFiles::Folder(), Folder.Path(), std::filesystem::copy_options::recursive);
    }

    std::filesystem::path File(const std::string& relative) const { return Folder / relative; }

    // Reads the bytes as they are, without newline translation. A file that cannot be opened gives
    // an empty string instead of an error, so a caller that depends on the text has to check for
    // that.
    std::string Text(const std::string& relative) const {
        std::ifstream stream(File(relative), std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the new text is on disk before the check opens the file.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(File(relative), std::ios::binary | std::ios::trunc) << text;
    }

    // Damages a file by its meaning and not by its text: the result is still well-formed JSON, so
    // the check gets past parsing and has to find the fault in the values. The layout may change
    // on the way, which does not matter to the parser.
    void Edit(const std::string& relative, const std::function<void(Json&)>& edit) const {
        Json json = Engine::JsonText::Parse(Text(relative));
        edit(json);
        Write(relative, Engine::JsonText::Dump(json));
    }

    // Public because the tests pass its path to the check and the readers. It is built before the
    // constructor's body runs, so the copy has a place to go.
    TestSupport::TemporaryFolder Folder;
};

// The baseline for the damaged cases: were the untouched content to fail, a fault found after an
// edit would prove nothing about that edit.
TEST(ContentCheck, TheShippedContentPasses) {
    const auto fault = ContentCheck::Run(Content::ContentFiles::Folder());
    // The message after the macro is evaluated only when the expectation fails, that is, when
    // there is a fault to read.
    EXPECT_FALSE(fault) << fault->Line();
}

// Line joins the two fields with a colon and a space, and turns a line break inside the text into
// a space, so that a fault stays on one line of a log.
TEST(ContentCheck, AFaultIsOneLineNamingTheFileThenTheKeyAndWhatIsWrong) {
    const ContentCheck::Fault fault{"/content/config/levels.json", "Levels[0]: Rooms: a level has no rooms"};
    EXPECT_EQ(fault.Line(), "/content/config/levels.json: Levels[0]: Rooms: a level has no rooms");
    EXPECT_EQ((ContentCheck::Fault{"a.json", "Not JSON: line 1\nline 2"}.Line()), "a.json: Not JSON: line 1 line 2");
}

// ---- every file: truncated, empty, missing

const char* const CONTENT_FILES[] = {
    "config/physics.json",
    "config/enemies.json",
    "config/base_spells.json",
    "config/spells.json",
    "config/tutorial.json",
    "config/levels.json",
    "config/endless.json",
    "config/currencies.json",
    "audio/audio.json",
    "ui/windows.json",
    "ui/tutorial-popup.json",
    "animation/character.json",
    "animation/enemy.json",
    "animation/popup.json",
    "animation/loading-popup.json",
    "animation/door.json",
    "animation/force-field.json",
    "timelines/start-cutscene.json",
    "timelines/end-cutscene.json",
    "animation/pickup.json",
    "themes/Forest.json",
    "themes/Cave.json",
    "themes/Village.json",
    "themes/Kingdom.json",
    "themes/Desert.json",
    "themes/Winter.json",
    "themes/Autumn.json",
    "themes/SpaceStation.json",
    "localization/locales.json",
    "localization/GoogleSheet.en.json",
    "localization/GoogleSheet.ru.json",
    "localization/SmartStringsTable.en.json",
    "localization/SmartStringsTable.ru.json",
};

// The order is used as an index by Describe, so a new kind needs its word at the same position
// there, and its own case in both switches of the test.
enum class Damage { Truncated, Empty, Missing };

// The name points at a string literal from the list above, which lives as long as the program, so
// a case can be copied freely.
struct DamagedFile {
    const char* File;
    Damage Kind;
};

std::string Describe(const DamagedFile& damaged) {
    const char* kinds[] = {"truncated", "empty", "missing"};
    return std::string(damaged.File) + " " + kinds[static_cast<int>(damaged.Kind)];
}

// Holds no state of its own: each case makes its own copy of the content inside the test.
class EveryContentFile : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(EveryContentFile, DamagedIsNamedByTheCheck) {
    ContentCopy content;
    const std::string file = GetParam().File;
    const std::string text = content.Text(file);
    // An empty file cut in half would be the same as an emptied one, and a path that cannot be
    // read also gives no text. Either would make the case prove nothing, so the test stops here.
    ASSERT_FALSE(text.empty());
    switch (GetParam().Kind) {
    // The division rounds down: 1001 bytes leave the first 500. A JSON object cut there has lost
    // its closing brace, so it can no longer be parsed.
    case Damage::Truncated: content.Write(file, text.substr(0, text.size() / 2)); break;
    case Damage::Empty: content.Write(file, ""); break;
    case Damage::Missing: std::filesystem::remove(content.File(file)); break;
    }
    const auto fault = ContentCheck::Run(content.Folder.Path());
    ASSERT_TRUE(fault);
    // The path must be the one inside the copy, which also shows that the check read the folder it
    // was given and not the shipped one.
    EXPECT_EQ(fault->File, content.File(file));
    // Only a missing file needs this distinction. The list of locales sits in the same folder but
    // is expected to fail like an ordinary file, with "cannot open the file".
    const bool table = file.starts_with("localization/") && file != "localization/locales.json";
    switch (GetParam().Kind) {
    case Damage::Truncated: EXPECT_THAT(fault->What, ::testing::StartsWith("Not JSON: ")); break;
    case Damage::Empty: EXPECT_EQ(fault->What, "the file is empty"); break;
    case Damage::Missing:
        // A table is missing when its language lacks it: the folder holds no list of tables.
        if (table) EXPECT_THAT(fault->What, ::testing::StartsWith("missing: the "));
        else EXPECT_EQ(fault->What, "cannot open the file");
        break;
    }
}

// Crosses the list with the three kinds of damage: 33 files give 99 cases. A file added to the
// list gets its three cases without further work.
std::vector<DamagedFile> AllDamagedFiles() {
    std::vector<DamagedFile> cases;
    for (const char* file : CONTENT_FILES) {
        for (Damage kind : {Damage::Truncated, Damage::Empty, Damage::Missing}) cases.push_back({file, kind});
    }
    return cases;
}

// The test framework wants unique names made of letters, digits and underscores, while the
// descriptions hold slashes, dots and spaces, so each goes through CaseName together with its
// index.
INSTANTIATE_TEST_SUITE_P(Files, EveryContentFile, ::testing::ValuesIn(AllDamagedFiles()),
                         [](const auto& info) { return TestSupport::CaseName(info.index, Describe(info.param)); });

// Compares in both directions: a shipped JSON file absent from the list fails, and so does a
// listed file that is no longer shipped. Without this, a new content file could go untested
// unnoticed. Being sets, the two sides ignore order.
TEST(ContentCheck, TheListAboveIsEveryContentFile) {
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Content::ContentFiles::Folder())) {
        if (entry.path().extension() == ".json") {
            // The generic form uses forward slashes on every platform, as the list does, so the
            // names compare equal on Windows too.
            shipped.insert(std::filesystem::relative(entry.path(), Content::ContentFiles::Folder()).generic_string());
        }
    }
    EXPECT_EQ(shipped, std::set<std::string>(std::begin(CONTENT_FILES), std::end(CONTENT_FILES)));
}

// ---- faults inside a file

struct ContentFault {
    // Becomes part of the test's name. For rows with an empty What it also selects the expected
    // message by how it begins, so those names cannot be reworded freely.
    const char* Name;
    const char* File;
    // Makes the one change to the parsed file. It works on positions in the shipped lists, so
    // reordering those lists can turn a row into a different fault.
    std::function<void(Json&)> Edit;
    // Where the fault is reported, when not in the edited file.
    const char* ReportedFile;
    // The exact text expected. An empty one marks a message that depends on the number of shipped
    // levels and is put together in the test.
    std::string What;
};

// Lets the test framework print a case by its name when it fails, where it would otherwise print
// the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ContentFault& fault) { return out << fault.Name; }

// Finds an entry by its value, so a row does not depend on the entry's position. The reference
// points into the document itself, which is how an assignment by the caller changes the file. The
// member is looked for first because the index operator would add a missing key. When nothing
// matches it throws, so that a row cannot pass on an edit that changed nothing.
Json& Entry(Json& list, const char* member, const char* value) {
    for (Json& entry : list) {
        if (entry.contains(member) && entry[member] == value) return entry;
    }
    throw std::runtime_error(std::string("no entry ") + value);
}

// Each row breaks one thing and leaves the rest of the file valid, because the check returns a
// single fault and the test compares its whole text. Where a row writes 1e30f, the value is still
// a JSON number but lies far beyond any whole number type in use, so it is the conversion that
// must refuse it and not the test for a number.
const ContentFault FAULTS[] = {
    // base spells
    {"base spells of the wrong type", "config/base_spells.json", [](Json& j) { j["BaseSpells"] = 3; }, nullptr,
     "BaseSpells: expected a list"},
    {"spell type too large", "config/base_spells.json", [](Json& j) { j["BaseSpells"][0]["Type"] = 1e30f; }, nullptr,
     "BaseSpells[0]: Type: Expected a whole number, found number"},
    {"spell type that names nothing", "config/base_spells.json", [](Json& j) { j["BaseSpells"][0]["Type"] = 99; },
     nullptr, "BaseSpells[0]: Type: 99 names nothing"},
    {"no lives", "config/base_spells.json", [](Json& j) { j["BaseSpells"].erase(3); }, nullptr,
     "BaseSpells: the Health spell has no Count row"},
    {"a negative speed", "config/base_spells.json", [](Json& j) { j["BaseSpells"][0]["SpellData"][0]["Value"][2] = -1; },
     nullptr, "BaseSpells[0]: SpellData[0]: Value[2]: -1 is below 0"},
    {"a special spell among the base spells", "config/base_spells.json",
     [](Json& j) {
         // The copy keeps every other field valid, so its type is the only fault. It lands at
         // index 4 only while the file ships four base spells; with more, the next line would
         // change a shipped entry instead.
         j["BaseSpells"].push_back(j["BaseSpells"][0]);
         j["BaseSpells"][4]["Type"] = 5;
     },
     nullptr, "BaseSpells[4]: Type: Teleportation is no base spell"},
    {"a level more than the prices", "config/base_spells.json",
     [](Json& j) { j["BaseSpells"][1]["SpellData"][0]["Value"].push_back(200); }, nullptr,
     "BaseSpells[1]: SpellData[0]: Value: 6 values for 5 levels"},
    // spell catalogue
    {"a special spell without its reload", "config/spells.json",
     [](Json& j) { j["Spells"][0]["SpellData"].erase(1); }, nullptr, "Spells[0]: the Teleportation spell has no Cooldown row"},
    {"a special spell listed twice", "config/spells.json", [](Json& j) { j["Spells"][1]["Type"] = 5; }, nullptr,
     "Spells[1]: Type: Teleportation is listed twice"},
    {"an empty slot of a spell's type", "config/spells.json", [](Json& j) { j["DefaultSpell"]["Type"] = 5; }, nullptr,
     "DefaultSpell: SpellData: expected a list that is not empty"},
    {"a slot without its opening level", "config/spells.json", [](Json& j) { j["SpecialSpellsUnlockedLevel"].erase(2); },
     nullptr, "SpecialSpellsUnlockedLevel: 2 entries for 3 slots"},
    {"a spell without a description", "config/spells.json", [](Json& j) { j["Spells"][2].erase("Description"); }, nullptr,
     "Spells[2]: Description: missing"},
    // first run
    {"a first-run spell outside the catalogue", "config/tutorial.json", [](Json& j) { j["Spells"][1] = 12; }, nullptr,
     "Spells[1]: Health is no special spell of the catalogue"},
    // physics
    {"no ignored collisions", "config/physics.json", [](Json& j) { j.erase("IgnoredCollisions"); }, nullptr,
     "IgnoredCollisions: missing"},
    {"ignored collisions of the wrong type", "config/physics.json", [](Json& j) { j["IgnoredCollisions"] = "all"; },
     nullptr, "IgnoredCollisions: not a list"},
    {"an immortal character that touches obstacles", "config/physics.json",
     [](Json& j) { j["IgnoredCollisions"].erase(0); }, nullptr,
     "IgnoredCollisions: ImmortalityCharacter must not touch Obstacle"},
    {"no wall layer", "config/physics.json",
     [](Json& j) {
         // The layer is renamed in the collision pairs as well. Otherwise those pairs would name a
         // layer that is no longer declared, and the check could stop at that instead of at the
         // missing layer.
         Entry(j["Layers"], "Name", "Wall")["Name"] = "Walls";
         for (Json& pair : j["IgnoredCollisions"]) {
             // A pair is itself a list of names, hence the inner loop. Both loops take references,
             // since a copy would leave the document unchanged.
             for (Json& name : pair) {
                 if (name == "Wall") name = "Walls";
             }
         }
     },
     nullptr, "Layers: the game needs a layer named Wall"},
    {"no projectile layer", "config/physics.json",
     [](Json& j) {
         // Renamed in the list and in the pairs, for the same reason as the wall layer above.
         Entry(j["Layers"], "Name", "Projectile")["Name"] = "Bolt";
         for (Json& pair : j["IgnoredCollisions"]) {
             for (Json& name : pair) {
                 if (name == "Projectile") name = "Bolt";
             }
         }
     },
     nullptr, "Layers: the game needs a layer named Projectile"},
    {"obstacles on another layer", "config/physics.json",
     [](Json& j) { Entry(j["Layers"], "Name", "Obstacle")["Layer"] = 12; }, nullptr, "Layers: Obstacle must be layer 8"},
    {"a layer beyond 31", "config/physics.json", [](Json& j) { j["Layers"][0]["Layer"] = 1e30f; }, nullptr,
     "Layers: Layer: Expected a whole number, found number"},
    // levels
    {"no levels", "config/levels.json", [](Json& j) { j.erase("Levels"); }, nullptr, "Levels: the campaign has no levels"},
    {"a level without rooms", "config/levels.json", [](Json& j) { j["Levels"][0]["Rooms"] = Json::array(); }, nullptr,
     "Levels[0]: Rooms: a level has no rooms"},
    {"a level without its end", "config/levels.json", [](Json& j) { j["Levels"][1]["Rooms"].erase(j["Levels"][1]["Rooms"].size() - 1); },
     nullptr, "Levels[1]: Rooms: the last room must be the End room"},
    {"a level that does not start at its start", "config/levels.json", [](Json& j) { j["Levels"][0]["Rooms"].erase(0); },
     nullptr, "Levels[0]: Rooms: the first room must be the Start room"},
    {"default levels outside the campaign", "config/levels.json",
     [](Json& j) { j["DefaultOpenedLevels"] = Json::array({99, -1}); }, nullptr, ""},
    {"no default level", "config/levels.json", [](Json& j) { j["DefaultOpenedLevels"] = Json::array(); }, nullptr,
     "DefaultOpenedLevels: no level is open at the start"},
    {"selected level outside the campaign", "config/levels.json", [](Json& j) { j["DefaultSelectedLevel"] = 0; },
     nullptr, ""},
    {"star times fewer than stars", "config/levels.json", [](Json& j) { j["Levels"][2]["TimeForStar"].erase(0); },
     nullptr, "Levels[2]: TimeForStar: one time per star, 3 in all"},
    {"a negative reward", "config/levels.json", [](Json& j) { j["Levels"][0]["Rewards"][0]["Value"] = -100; }, nullptr,
     "Levels[0]: Rewards: a reward below 0"},
    {"stars too many for a whole number", "config/levels.json", [](Json& j) { j["MaxStarsByLevel"] = 1e30f; }, nullptr,
     "MaxStarsByLevel: Expected a whole number, found number"},
    // endless runs
    {"no hard endless run", "config/endless.json", [](Json& j) { j["EndlessConfigs"].erase(2); }, nullptr,
     "EndlessConfigs: no config of difficulty Hard"},
    {"an unknown difficulty", "config/endless.json", [](Json& j) { j["EndlessConfigs"][1]["GameDifficultyType"] = "Mad"; },
     nullptr, "EndlessConfigs[1]: GameDifficultyType: unknown difficulty Mad"},
    {"a score unit of 0", "config/endless.json", [](Json& j) { j["EndlessConfigs"][0]["RewardsByScore"][0]["Value"][0] = 0; },
     nullptr, "EndlessConfigs[0]: RewardsByScore[0]: Value: the score unit must be above 0"},
    {"a multiplier step of 0", "config/endless.json", [](Json& j) { j["EndlessConfigs"][2]["MultiplierIncrease"][0] = 0; },
     nullptr, "EndlessConfigs[2]: MultiplierIncrease: the score step must be above 0"},
    {"a variant that costs nothing", "config/endless.json",
     [](Json& j) { j["EndlessConfigs"][0]["Enemies"][1]["EnemiesGroups"][0]["EnemyVariants"][1]["Cost"] = 0; }, nullptr,
     "EndlessConfigs[0]: Enemies[1]: EnemiesGroups[0]: EnemyVariants[1]: Cost: must be above 0"},
    {"a room drawing no variant", "config/endless.json", [](Json& j) { j["EndlessConfigs"][1]["CountEnemiesVariantInRoom"][2][1] = 0; },
     nullptr, "EndlessConfigs[1]: CountEnemiesVariantInRoom[2]: a room draws at least one variant"},
    {"no variant counts", "config/endless.json", [](Json& j) { j["EndlessConfigs"][1]["CountEnemiesVariantInRoom"] = Json::array(); },
     nullptr, "EndlessConfigs[1]: CountEnemiesVariantInRoom: no entry"},
    {"a reversed star range", "config/endless.json", [](Json& j) { j["EndlessConfigs"][0]["ScoresToStar"][1] = Json::array({90, 60}); },
     nullptr, "EndlessConfigs[0]: ScoresToStar[1]: a range from 0 up"},
    {"a variant of an unknown enemy", "config/endless.json",
     [](Json& j) { j["EndlessConfigs"][2]["Enemies"][0]["EnemiesGroups"][1]["EnemyVariants"][0]["Enemy"] = "Dragon"; }, nullptr,
     "EndlessConfigs[2]: Enemies[0]: EnemiesGroups[1]: EnemyVariants[0]: Enemy: no enemy config is named 'Dragon'"},
    {"a pair of three", "config/endless.json", [](Json& j) { j["EndlessConfigs"][0]["MultiplierIncrease"].push_back(1); },
     nullptr, "EndlessConfigs[0]: MultiplierIncrease: two numbers expected"},
    {"a negative allowance", "config/endless.json", [](Json& j) { j["MaxStarsByDay"] = -1; }, nullptr,
     "MaxStarsByDay: below 0"},
    // currencies
    {"currency sprites of the wrong type", "config/currencies.json", [](Json& j) { j["CurrencySprites"] = Json::array(); },
     nullptr, "CurrencySprites: expected an object of currency names"},
    {"a sprite of the wrong type", "config/currencies.json", [](Json& j) { j["CurrencySprites"]["Coin"] = 5; }, nullptr,
     "CurrencySprites: Coin: Expected a string, found number"},
    {"a currency without its icon", "config/currencies.json", [](Json& j) { j["CurrencySprites"].erase("Star"); },
     nullptr, "CurrencySprites: Star: missing"},
    {"an icon for no currency", "config/currencies.json", [](Json& j) { j["CurrencySprites"]["Gold"] = "Gold"; }, nullptr,
     "CurrencySprites: Gold is not a currency"},
    // enemies and their rooms
    {"an enemy size too large", "config/enemies.json", [](Json& j) { j["Enemies"][0]["Size"] = 1e30f; }, nullptr,
     "Enemies[0]: Size: Expected a whole number, found number"},
    {"an enemy of no type", "config/enemies.json", [](Json& j) { j["Enemies"][0]["Type"] = "Dragon"; }, nullptr,
     "Enemies[0]: Type: no enemy of the type 'Dragon'"},
    {"no enemies", "config/enemies.json", [](Json& j) { j.erase("Enemies"); }, nullptr, "Enemies: missing"},
    {"enemies of the wrong type", "config/enemies.json", [](Json& j) { j["Enemies"] = 3; }, nullptr, "Enemies: not a list"},
    {"an enemy without its type", "config/enemies.json", [](Json& j) { j["Enemies"][2].erase("Type"); }, nullptr,
     "Enemies[2]: Type: missing"},
    {"an enemy without its name", "config/enemies.json", [](Json& j) { j["Enemies"][3].erase("Name"); }, nullptr,
     "Enemies[3]: Name: missing"},
    {"two enemies of one name", "config/enemies.json", [](Json& j) { j["Enemies"][1]["Name"] = "Striker"; }, nullptr,
     "Enemies[1]: Name: 'Striker' is the name of an earlier config"},
    // sound, windows, animations
    {"an unknown sound group", "audio/audio.json", [](Json& j) { j["Groups"][0]["GroupType"] = "Nonsense"; }, nullptr,
     "Groups: GroupType: unknown group type Nonsense"},
    {"no screens", "ui/windows.json", [](Json& j) { j.erase("Screens"); }, nullptr, "Screens: missing"},
    {"an unknown popup", "ui/windows.json", [](Json& j) { j["Popups"][0]["Type"] = "Nope"; }, nullptr,
     "Type: unknown window type Nope"},
    {"clips of the wrong type", "animation/character.json", [](Json& j) { j["Clips"] = 3; }, nullptr, "Clips: not an array"},
    // cutscene timelines
    {"a signal after the end", "timelines/end-cutscene.json", [](Json& j) { j["Signals"][2]["Time"] = 5; }, nullptr,
     "Signals[2]: Time: 5 is above 4"},
    {"a timeline without its length", "timelines/start-cutscene.json", [](Json& j) { j.erase("Duration"); }, nullptr,
     "Duration: missing"},
    // string tables
    {"an entry that is not a text", "localization/GoogleSheet.en.json", [](Json& j) { j["Victory"] = 3; },
     "localization", "Localization: entry 'Victory' of 'GoogleSheet.en.json' is not a text; skipped"},
    {"a default locale that does not exist", "localization/locales.json", [](Json& j) { j["DefaultLocale"] = "fr"; },
     "localization", "Localization: the default locale 'fr' is not available"},
};

class ContentFaults : public ::testing::TestWithParam<ContentFault> {};

// Runs one row from edit to report. The text is compared whole, so rewording a message in the
// check means changing its row too.
TEST_P(ContentFaults, AreNamedByFileAndKey) {
    ContentCopy content;
    const ContentFault& c = GetParam();
    content.Edit(c.File, c.Edit);
    const auto fault = ContentCheck::Run(content.Folder.Path());
    ASSERT_TRUE(fault);
    // Most rows expect the edited file to be named. The string table rows name the localization
    // folder instead, though one file within it was edited.
    EXPECT_EQ(fault->File, content.File(c.ReportedFile ? c.ReportedFile : c.File));
    std::string what = c.What;
    // Both rows without a text set a level number outside the campaign. Counting the levels here
    // keeps them right when levels are added or removed.
    if (what.empty()) {
        // The campaign's length is the shipped file's.
        const auto levels = Engine::JsonText::Parse(content.Text("config/levels.json"))["Levels"].size();
        // Tells the two rows apart by the start of their names: "default levels outside the
        // campaign" against "selected level outside the campaign".
        const bool opened = std::string(c.Name).starts_with("default");
        // With 20 levels the first row would expect "DefaultOpenedLevels: 99 is not a level of the
        // campaign (1 to 20)". That row also lists -1, but 99 comes first and is the one reported.
        what = std::string(opened ? "DefaultOpenedLevels: 99" : "DefaultSelectedLevel: 0") +
               " is not a level of the campaign (1 to " + std::to_string(levels) + ")";
    }
    EXPECT_EQ(fault->What, what);
}

INSTANTIATE_TEST_SUITE_P(Faults, ContentFaults, ::testing::ValuesIn(FAULTS),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST(ContentCheck, ALevelNamingAnEnemyThatDoesNotExistIsRefused) {
    ContentCopy content;
    // Room 0 of a level has to be its Start room, so the enemy is replaced in the room after it.
    content.Edit("config/levels.json", [](Json& j) { j["Levels"][0]["Rooms"][1]["Enemies"][0] = "Dragon"; });
    const auto fault = ContentCheck::Run(content.Folder.Path());
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->File, content.File("config/levels.json"));
    // Asks only for the unknown name, leaving the rest of the wording open.
    EXPECT_THAT(fault->What, ::testing::HasSubstr("Dragon"));
}

TEST(ContentCheck, LevelsAreCheckedAgainstTheEnemiesOfTheSameFolder) {
    // Every level names "Just"; the shipped enemies have it, this folder's do not.
    ContentCopy content;
    // The enemies file stays valid by itself, only shorter, so nothing in it should be reported.
    content.Edit("config/enemies.json", [](Json& j) {
        // The kept entries are gathered in a separate list and assigned after the loop, because
        // changing the list while walking it would invalidate the iteration.
        Json kept = Json::array();
        for (const Json& enemy : j["Enemies"]) {
            if (enemy["Name"] != "Just") kept.push_back(enemy);
        }
        j["Enemies"] = kept;
    });
    const auto fault = ContentCheck::Run(content.Folder.Path());
    ASSERT_TRUE(fault);
    // The blame falls on the file that uses the name, not on the one that was edited. A check that
    // looked up the shipped enemies would still find the name and miss this.
    EXPECT_EQ(fault->File, content.File("config/levels.json"));
    EXPECT_THAT(fault->What, ::testing::HasSubstr("'Just'"));
}


// ---- the game's own readers refuse as the check does

// Reads the content folder from a copy for as long as it lives.
class ReadingFrom {
public:
    // The old folder is saved by the member initializer, before the body replaces it. The folder
    // is shared by whatever reads content in this process, so two of these must end in the reverse
    // order of their start.
    explicit ReadingFrom(const std::filesystem::path& folder) : _previous(Content::ContentFiles::Folder()) {
        Content::ContentFiles::SetFolder(folder);
    }
    // Runs also when a reader throws, which is the expected outcome here, so the tests that follow
    // read the shipped folder again.
    ~ReadingFrom() { Content::ContentFiles::SetFolder(_previous); }
    // A copy would put the old folder back a second time, possibly while another one is in use.
    ReadingFrom(const ReadingFrom&) = delete;
    ReadingFrom& operator=(const ReadingFrom&) = delete;

private:
    // Held by value, so it does not change when the folder is set anew.
    std::filesystem::path _previous;
};

// Pairs an edit with the reader that must refuse it. Both have to concern the same file, or the
// reader would succeed and the case fail.
struct ReaderCase {
    const char* Name;
    const char* File;
    std::function<void(Json&)> Edit;
    // Reads the damaged file of the copy as the running game does.
    std::function<void(const std::filesystem::path& folder)> Read;
};

// Prints a failing case by its name, as for the faults above.
std::ostream& operator<<(std::ostream& out, const ReaderCase& c) { return out << c.Name; }

// Most readers take the path of the damaged file. The two animation readers are given none, so
// their rows switch the content folder for the length of the call.
const ReaderCase READERS[] = {
    {"physics", "config/physics.json", [](Json& j) { j.erase("IgnoredCollisions"); },
     [](const auto& folder) { Content::PhysicsContent::Load(folder / "config/physics.json"); }},
    {"enemies", "config/enemies.json", [](Json& j) { j["Enemies"][2].erase("Type"); },
     [](const auto& folder) { Content::EnemyContent::Load(folder / "config/enemies.json"); }},
    {"base spells", "config/base_spells.json", [](Json& j) { j["BaseSpells"] = 3; },
     [](const auto& folder) { Content::CharacterContent::LoadBaseSpells(folder / "config/base_spells.json"); }},
    {"levels", "config/levels.json", [](Json& j) { j["Levels"][0]["Rooms"] = Json::array(); },
     [](const auto& folder) {
         // The enemies come from the shipped content, which is the same as the copy's here, since
         // this row edits only the levels.
         GamePlay::GameModes::Levels::LevelCollection::Load(folder / "config/levels.json",
                                                            Content::EnemyContent::Shipped().Configs);
     }},
    {"currencies", "config/currencies.json", [](Json& j) { j["CurrencySprites"].erase("Star"); },
     [](const auto& folder) { UI::Widgets::CurrencyCollection::Load(folder / "config/currencies.json"); }},
    {"sound", "audio/audio.json", [](Json& j) { j["Groups"][0]["GroupType"] = "Nonsense"; },
     [](const auto& folder) { Content::AudioContent::Load(folder / "audio/audio.json"); }},
    {"windows", "ui/windows.json", [](Json& j) { j.erase("Screens"); },
     [](const auto& folder) { Content::UIContent::Load(folder / "ui/windows.json"); }},
    {"character animation", "animation/character.json", [](Json& j) { j["Clips"] = 3; },
     [](const auto& folder) {
         // Has to be a named object: a temporary would end with its statement and put the shipped
         // folder back before the next call.
         ReadingFrom copy(folder);
         Content::CharacterContent::CharacterAnimator();
     }},
    {"popup animation", "animation/popup.json", [](Json& j) { j["Clips"] = "none"; },
     [](const auto& folder) {
         // Covers both calls below, the one that loads the style and the one that builds the
         // controller.
         ReadingFrom copy(folder);
         Content::UIContent::PopupAnimatorController(Content::UIContent::Load().Style);
     }},
    {"string tables", "localization/GoogleSheet.en.json", [](Json& j) { j["Victory"] = 3; },
     [](const auto& folder) {
         // A fresh system for each run, so no table loaded elsewhere can affect the result and
         // nothing is left behind.
         Engine::LocalizationSystem tables;
         Content::LocalizationContent::Load(tables, folder / "localization");
     }},
};

class ContentReaders : public ::testing::TestWithParam<ReaderCase> {};

// Holds the start-up check and the game's readers to one behaviour: for the same damage, the same
// line. The check runs first and its line is the expectation, so no wording is repeated in the
// table.
TEST_P(ContentReaders, RefuseADamagedFileWithTheLineTheCheckGives) {
    ContentCopy content;
    const ReaderCase& c = GetParam();
    content.Edit(c.File, c.Edit);
    const auto fault = ContentCheck::Run(content.Folder.Path());
    // Stops the test here if there is no fault, since it is read further down on both paths.
    ASSERT_TRUE(fault);
    try {
        c.Read(content.Folder.Path());
        // Reached only when the reader returns normally, which means it accepted content that the
        // check turns down.
        ADD_FAILURE() << "the game's reader took what the check refused: " << fault->Line();
    } catch (const Content::ContentError& error) {
        // The line is compared twice because it can be had in two ways: from the error's own
        // method, and from what(), which is all that a handler of standard exceptions sees.
        EXPECT_EQ(error.Line(), fault->Line());
        EXPECT_STREQ(error.what(), fault->Line().c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, ContentReaders, ::testing::ValuesIn(READERS),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

// Goes through the general reader directly, with a file that belongs to no part of the content.
// First the text itself cannot be parsed, then it parses but the callback refuses it; both must
// come out as the same kind of error with the file's name.
TEST(ContentReaders, AFileThatIsNotJsonIsNamedWhoeverReadsIt) {
    TestSupport::TemporaryFolder folder;
    const auto file = folder.Path() / "broken.json";
    // The stream closes at the end of the statement, so the text is written out before it is read.
    std::ofstream(file) << "{ nope";
    try {
        // The callback accepts anything, so the error can only come from the reading and parsing
        // before it.
        Content::ContentFiles::Read(file, [](const Json&) { return 0; });
        ADD_FAILURE() << "read";
    } catch (const Content::ContentError& error) {
        EXPECT_EQ(error.File, file);
        EXPECT_THAT(error.What, ::testing::StartsWith("Not JSON: "));
    }
    // What the parser refuses is said under the file's name, once.
    std::ofstream(file, std::ios::trunc) << "{}";
    try {
        // The object is valid but empty, so this time the callback fails, on the missing key. It
        // knows nothing of the file; the name has to be added by Read.
        Content::ContentFiles::Read(file, [](const Json& json) { return Engine::JsonFields::Required(json, "Key"); });
        ADD_FAILURE() << "read";
    } catch (const Content::ContentError& error) {
        // Comparing the whole line shows that the name stands there once and was not added again
        // on the way out.
        EXPECT_EQ(error.Line(), file.string() + ": Key: missing");
    }
}

} // namespace
