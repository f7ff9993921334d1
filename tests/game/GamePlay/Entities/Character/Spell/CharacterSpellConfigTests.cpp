#include "Content/CharacterContent.h"
#include "Content/ContentFiles.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"

#include "engine/Core/Log.h"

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

} // namespace
