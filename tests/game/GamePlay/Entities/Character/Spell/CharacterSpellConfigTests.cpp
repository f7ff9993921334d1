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
    Engine::ScopedLogCapture log;
    EXPECT_FLOAT_EQ(speed.GetValueByType(SpellDataType::Speed, 0), 0);
    EXPECT_FLOAT_EQ(speed.GetValueByType(SpellDataType::Cooldown, 1), 0);
    ASSERT_EQ(log->Entries.size(), 2u);
    EXPECT_EQ(log->Entries[0].Message, "Spell - Speed: spellDataType - Speed/ Level - 0 NOT FOUND!!!");
    EXPECT_EQ(log->Entries[0].Level, Engine::LogLevel::Error);
}

TEST(CharacterSpellConfigTest, TheShippedBaseSpellsGiveEveryStatisticTheCharacterReads) {
    auto spells = Content::CharacterContent::LoadBaseSpells(
        Content::ContentFiles::Path(Content::CharacterContent::BASE_SPELLS_FILE));
    Engine::ScopedLogCapture log;
    auto value = [&](CharacterSpellType type, SpellDataType stat) {
        for (const auto& spell : spells) {
            if (spell.Type() == type) return spell.GetValueByType(stat, 1);
        }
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
    // The shipped rows, each case changing one thing.
    const std::string SPEED = R"({"Type": 1, "SpellData": [{"SpellDataType": 1, "Value": [5]}, {"SpellDataType": 9, "Value": [20]}]})";
    const std::string MANA = R"({"Type": 2, "SpellData": [{"SpellDataType": 2, "Value": [100]}]})";
    const std::string REGEN = R"({"Type": 3, "SpellData": [{"SpellDataType": 4, "Value": [5]}, {"SpellDataType": 3, "Value": [1]}]})";
    const std::string HEALTH = R"({"Type": 12, "SpellData": [{"SpellDataType": 17, "Value": [3]}]})";
    auto file = [&](const std::string& health, const std::string& speed = "") {
        return Engine::JsonText::Parse(R"({"BaseSpells": [)" + (speed.empty() ? SPEED : speed) + "," + MANA + "," +
                                       REGEN + "," + health + "]}");
    };
    EXPECT_EQ(Content::CharacterContent::ParseBaseSpells(file(HEALTH)).size(), 4u);
    struct Case {
        Engine::Json Json;
        std::string Error;
    };
    const Case cases[] = {
        {file(R"({"Type": 1e30, "SpellData": [{"SpellDataType": 17, "Value": [3]}]})"),
         "BaseSpells[3]: Type: Expected a whole number, found number"},
        {file(R"({"Type": 12, "SpellData": [{"SpellDataType": 1e30, "Value": [3]}]})"),
         "BaseSpells[3]: SpellData[0]: SpellDataType: Expected a whole number, found number"},
        {file(R"({"Type": 8, "SpellData": [{"SpellDataType": 17, "Value": [3]}]})"), "BaseSpells[3]: Type: 8 names nothing"},
        {file(R"({"Type": 12, "SpellData": [{"SpellDataType": 17, "Value": [-3]}]})"),
         "BaseSpells[3]: SpellData[0]: Value[0]: -3 is below 0"},
        {file(R"({"Type": 12, "SpellData": [{"SpellDataType": 17}]})"), "BaseSpells[3]: SpellData[0]: Value: missing"},
        {file(R"({"Type": 12, "SpellData": []})"), "BaseSpells[3]: SpellData: expected a list that is not empty"},
        {file(R"({"Type": 12, "SpellData": [{"SpellDataType": 17, "Value": [1e30]}]})"),
         "BaseSpells: Health Count at the base level is 1e+30; it must be a whole number 1 to 1000"},
        {file(R"({"Type": 12, "SpellData": [{"SpellDataType": 5, "Value": [3]}]})"), "BaseSpells: the Health spell has no Count row"},
        {file(HEALTH, R"({"Type": 1, "SpellData": [{"SpellDataType": 1, "Value": [5]}]})"),
         "BaseSpells: the Speed spell has no Rotation row"},
        {Engine::JsonText::Parse(R"({"Spells": []})"), "BaseSpells: missing"},
        {Engine::JsonText::Parse(R"([])"), "Expected an object, found array"},
    };
    for (const Case& c : cases) {
        try {
            Content::CharacterContent::ParseBaseSpells(c.Json);
            ADD_FAILURE() << "read: " << c.Error;
        } catch (const Engine::JsonError& error) {
            EXPECT_EQ(error.what(), c.Error);
        }
    }
}

} // namespace
