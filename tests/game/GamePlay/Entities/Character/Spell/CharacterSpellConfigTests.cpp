/*
 * Tests reading one spell's statistics and prices by level, then the parsing of the base spells.
 * The two kinds of trouble are handled differently: a lookup that finds nothing logs an error and
 * gives 0, while content that does not fit throws an error naming the place. For that reason the
 * lookup tests count captured log entries and the parsing test compares exception texts. Statistic
 * levels start at 1, upgrade prices at 0.
 */
#include "Content/CharacterContent.h"
#include "Content/ContentFiles.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"

#include <gtest/gtest.h>

namespace {

using GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig;
using GamePlay::Entities::Character::Spell::Config::SpellData;
using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
using GamePlay::Entities::Character::Spell::Data::SpellDataType;

TEST(CharacterSpellConfigTest, AStatisticIsReadPerLevelAndAMissingOneIsLoggedAsZero) {
    CharacterSpellConfig speed(CharacterSpellType::Speed, {SpellData(SpellDataType::Speed, {5, 6})});
    EXPECT_FLOAT_EQ(speed.GetValueByType(SpellDataType::Speed, 2), 6);
    // Capturing starts after the successful read, so the log holds just the two failed reads that
    // follow.
    Engine::ScopedLogCapture log;
    EXPECT_FLOAT_EQ(speed.GetValueByType(SpellDataType::Speed, 0), 0);
    EXPECT_FLOAT_EQ(speed.GetValueByType(SpellDataType::Cooldown, 1), 0);
    // A level below 1 and a statistic without a row each log one entry. ASSERT guards the access
    // to Entries[0] that follows.
    ASSERT_EQ(log->Entries.size(), 2u);
    EXPECT_EQ(log->Entries[0].Message, "Spell - Speed: spellDataType - Speed/ Level - 0 NOT FOUND!!!");
    EXPECT_EQ(log->Entries[0].Level, Engine::LogLevel::Error);
}

// One row of the lookup table. Name becomes part of the generated test's name, so it must be
// unique within the suite and made of characters that are valid there.
struct LookupCase {
    const char* Name;
    SpellDataType Statistic;
    int Level;
    float Value;
    // Empty: nothing logged.
    std::string Error;
};

class StatisticsLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(StatisticsLookup, ReadsTheLevelsValueOrLogsAndGivesZero) {
    // Cooldown has two rows on purpose: level 5 must give 2 from the first row, not 9 from the
    // second. Both rows are long enough, so only their order decides.
    const CharacterSpellConfig teleport(CharacterSpellType::Teleportation, "Arrow", "Key", 5, {10, 20, 30, 40},
                                        {SpellData(SpellDataType::ManaCost, {35, 33, 31, 29, 27}),
                                         SpellData(SpellDataType::Cooldown, {3, 2.75f, 2.5f, 2.25f, 2}),
                                         SpellData(SpellDataType::Cooldown, {9, 9, 9, 9, 9})});
    Engine::ScopedLogCapture log;
    EXPECT_FLOAT_EQ(teleport.GetValueByType(GetParam().Statistic, GetParam().Level), GetParam().Value);
    if (GetParam().Error.empty()) {
        EXPECT_TRUE(log->Entries.empty());
        return;
    }
    // Exactly one entry, so a failed lookup must not report the same miss twice.
    ASSERT_EQ(log->Entries.size(), 1u);
    EXPECT_EQ(log->Entries[0].Level, Engine::LogLevel::Error);
    EXPECT_EQ(log->Entries[0].Message, GetParam().Error);
}

// Each failing case breaks a single condition. LevelZero and LevelSix ask for statistics that
// exist, just outside levels 1 to 5, and MissingRow asks for a valid level of a statistic the
// spell lacks.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsLookup,
    ::testing::Values(
        LookupCase{"LevelZero", SpellDataType::Cooldown, 0, 0,
                   "Spell - Teleportation: spellDataType - Cooldown/ Level - 0 NOT FOUND!!!"},
        LookupCase{"LevelOne", SpellDataType::Cooldown, 1, 3, ""},
        LookupCase{"LevelFiveOfTheFirstRow", SpellDataType::Cooldown, 5, 2, ""},
        LookupCase{"LevelSix", SpellDataType::ManaCost, 6, 0,
                   "Spell - Teleportation: spellDataType - ManaCost/ Level - 6 NOT FOUND!!!"},
        LookupCase{"MissingRow", SpellDataType::TeleportationLength, 1, 0,
                   "Spell - Teleportation: spellDataType - TeleportationLength/ Level - 1 NOT FOUND!!!"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CharacterSpellConfigTest, HasOneLevelMoreThanUpgradePricesAndAPriceOutsideThemIsLoggedAsZero) {
    const CharacterSpellConfig priced(CharacterSpellType::Reduction, "Diamond", "Key", 15, {120, 240, 480, 960}, {});
    // The first level needs no upgrade, so four prices make five levels and an empty price list
    // still leaves one.
    EXPECT_EQ(priced.GetLevelCount(), 5);
    EXPECT_EQ(CharacterSpellConfig(CharacterSpellType::Reduction, {}).GetLevelCount(), 1);
    EXPECT_EQ(priced.GetUpgradeCostByLevel(0), 120);
    EXPECT_EQ(priced.GetUpgradeCostByLevel(3), 960);
    Engine::ScopedLogCapture log;
    // The valid price indices are 0 to 3; 4 and -1 are the nearest ones outside on either side.
    // Both give 0 and log an error instead of throwing.
    EXPECT_EQ(priced.GetUpgradeCostByLevel(4), 0);
    EXPECT_EQ(priced.GetUpgradeCostByLevel(-1), 0);
    ASSERT_EQ(log->Entries.size(), 2u);
    EXPECT_EQ(log->Entries[0].Level, Engine::LogLevel::Error);
    EXPECT_EQ(log->Entries[0].Message, "UpgradeCost array is null or its length is less than the specified level 4!");
}

TEST(CharacterSpellConfigTest, TheShippedBaseSpellsGiveEveryStatisticTheCharacterReads) {
    auto spells = Content::CharacterContent::LoadBaseSpells(
        Content::ContentFiles::Path(Content::CharacterContent::BASE_SPELLS_FILE));
    // Starts after loading, so the final check on an empty log covers the lookups alone.
    Engine::ScopedLogCapture log;
    auto value = [&](CharacterSpellType type, SpellDataType stat) {
        for (const auto& spell : spells) {
            if (spell.Type() == type) return spell.GetValueByType(stat, 1);
        }
        // A spell missing from the file logs nothing, so -1 makes the comparisons below fail in
        // that case. A missing statistic gives 0 and fails them too.
        return -1.0f;
    };
    EXPECT_GT(value(CharacterSpellType::Speed, SpellDataType::Speed), 0);
    EXPECT_GT(value(CharacterSpellType::Speed, SpellDataType::Rotation), 0);
    EXPECT_GT(value(CharacterSpellType::MaxMana, SpellDataType::MaxMana), 0);
    EXPECT_GT(value(CharacterSpellType::ManaRegen, SpellDataType::ManaRegenValue), 0);
    EXPECT_GT(value(CharacterSpellType::ManaRegen, SpellDataType::ManaRegenTime), 0);
    EXPECT_GE(value(CharacterSpellType::Health, SpellDataType::Count), 1);
    EXPECT_TRUE(log->Entries.empty());
}

TEST(CharacterSpellConfigTest, BaseSpellsThatDoNotFitAreRefusedNamingTheMember) {
    // The shipped rows at one level, each case changing one thing.
    auto spell = [](const std::string& members) {
        // The shared part ends in a comma, so the members passed in must not be empty, and the
        // closing brace is added here. With no upgrade prices the spell has one level, hence the
        // single value in each row.
        return R"({"Sprite": "Heart", "Description": "Key", "Cost": 0, "UpgradeCost": [], )" + members + "}";
    };
    const std::string SPEED = spell(R"("Type": 1, "SpellData": [{"SpellDataType": 1, "Value": [5]}, {"SpellDataType": 9, "Value": [20]}])");
    const std::string MANA = spell(R"("Type": 2, "SpellData": [{"SpellDataType": 2, "Value": [100]}])");
    const std::string REGEN = spell(R"("Type": 3, "SpellData": [{"SpellDataType": 4, "Value": [5]}, {"SpellDataType": 3, "Value": [1]}])");
    const std::string HEALTH = spell(R"("Type": 12, "SpellData": [{"SpellDataType": 17, "Value": [3]}])");
    // Health goes in last, at index 3, which is why most refusals below speak of BaseSpells[3].
    // Leaving out the speed argument uses the valid Speed spell.
    auto file = [&](const std::string& health, const std::string& speed = "") {
        return Engine::JsonText::Parse(R"({"BaseSpells": [)" + (speed.empty() ? SPEED : speed) + "," + MANA + "," +
                                       REGEN + "," + health + "]}");
    };
    // The unchanged four spells must be accepted first, otherwise the refusals below would prove
    // nothing about the changed member.
    EXPECT_EQ(Content::CharacterContent::ParseBaseSpells(file(HEALTH)).size(), 4u);
    struct Case {
        Engine::Json Json;
        std::string Error;
    };
    // Two layers of checks show in the texts. Faults in a single member are reported with its
    // path, while a spell that is well formed but lacks what the character needs is reported by
    // spell and statistic. A value of 1e30 is refused at once as a Type, which must be whole, but
    // as a Health Count it reads as a number and is refused by the 1 to 1000 range.
    const Case cases[] = {
        {file(spell(R"("Type": 1e30, "SpellData": [{"SpellDataType": 17, "Value": [3]}])")),
         "BaseSpells[3]: Type: Expected a whole number, found number"},
        {file(spell(R"("Type": 12, "SpellData": [{"SpellDataType": 1e30, "Value": [3]}])")),
         "BaseSpells[3]: SpellData[0]: SpellDataType: Expected a whole number, found number"},
        {file(spell(R"("Type": 8, "SpellData": [{"SpellDataType": 17, "Value": [3]}])")), "BaseSpells[3]: Type: 8 names nothing"},
        {file(spell(R"("Type": 12, "SpellData": [{"SpellDataType": 17, "Value": [-3]}])")),
         "BaseSpells[3]: SpellData[0]: Value[0]: -3 is below 0"},
        {file(spell(R"("Type": 12, "SpellData": [{"SpellDataType": 17}])")), "BaseSpells[3]: SpellData[0]: Value: missing"},
        {file(spell(R"("Type": 12, "SpellData": [])")), "BaseSpells[3]: SpellData: expected a list that is not empty"},
        {file(spell(R"("Type": 12, "SpellData": [{"SpellDataType": 17, "Value": [1e30]}])")),
         "BaseSpells: Health Count at the base level is 1e+30; it must be a whole number 1 to 1000"},
        {file(spell(R"("Type": 12, "SpellData": [{"SpellDataType": 5, "Value": [3]}])")), "BaseSpells: the Health spell has no Count row"},
        {file(HEALTH, spell(R"("Type": 1, "SpellData": [{"SpellDataType": 1, "Value": [5]}])")),
         "BaseSpells: the Speed spell has no Rotation row"},
        {Engine::JsonText::Parse(R"({"Spells": []})"), "BaseSpells: missing"},
        {Engine::JsonText::Parse(R"([])"), "Expected an object, found array"},
    };
    for (const Case& c : cases) {
        try {
            Content::CharacterContent::ParseBaseSpells(c.Json);
            ADD_FAILURE() << "read: " << c.Error;
        } catch (const Engine::JsonError& error) {
            // Error is a std::string, so this compares the text of what() and not the pointer. The
            // whole message has to match, path included.
            EXPECT_EQ(error.what(), c.Error);
        }
    }
}

} // namespace
