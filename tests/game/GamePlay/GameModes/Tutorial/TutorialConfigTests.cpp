/*
 * Checks how a tutorial config is read from JSON text, which values it refuses, and what the
 * shipped config holds. Text goes through the JSON parser and then, together with the spell
 * catalogue, to TutorialConfig::Parse; a refusal comes back as a JsonError whose message names the
 * member at fault. Other tests call TutorialConfig::Load and check the shipped values against each
 * other and against the spell prices. The log capture and the catalogue are made anew for each
 * test.
 */
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using GamePlay::Entities::Character::Spell::Config::CharacterSpellCollection;
using GamePlay::GameModes::Tutorial::TutorialConfig;
using Services::Currency::CurrencyType;

class TutorialConfigTest : public ::testing::Test {
protected:
    // The catalogue is passed along because the spells of a config are found in it.
    TutorialConfig Parse(const std::string& text) { return TutorialConfig::Parse(Engine::JsonText::Parse(text), Catalogue); }
    // Turns a refusal into its message so that tests can compare it as text. A config that is
    // wrongly accepted gives "no fault" and shows up as a mismatch; an exception of another type
    // is not caught here and fails the test.
    std::string Fault(const std::string& text) {
        try {
            Parse(text);
        } catch (const Engine::JsonError& error) {
            return error.what();
        }
        return "no fault";
    }

    // Declared before the catalogue, so the capture is already in place while the catalogue loads.
    Engine::ScopedLogCapture Log;
    CharacterSpellCollection Catalogue = CharacterSpellCollection::Load();
};

TEST_F(TutorialConfigTest, StarTimesTheirMostAndRewardsAreReadByName) {
    // Three times with a most of 2 stars are accepted: parsing does not ask the two to agree. 45.5
    // has an exact binary form, so the lists can be compared with ==.
    TutorialConfig config = Parse(R"({"Spells": [5], "TimeForStar": [60, 45.5, 30], "MaxStarsByTutorial": 2,
                                      "Rewards": [{"Type": "Coin", "Value": 100}, {"Type": "Crystal", "Value": 3}]})");
    EXPECT_EQ(config.TimeForStar, (std::vector<float>{60, 45.5f, 30}));
    EXPECT_EQ(config.MaxStarsByTutorial, 2);
    ASSERT_EQ(config.Rewards.size(), 2u);
    EXPECT_EQ(config.Rewards[0].Type(), CurrencyType::Coin);
    EXPECT_EQ(config.Rewards[0].Value(), 100);
    EXPECT_EQ(config.Rewards[1].Type(), CurrencyType::Crystal);
    EXPECT_EQ(config.Rewards[1].Value(), 3);
}

TEST_F(TutorialConfigTest, MembersLeftOutKeepTheirDefaults) {
    // Every text in these tests gives Spells, even if only as an empty list; the members checked
    // here are the ones that may be left out.
    TutorialConfig config = Parse(R"({"Spells": []})");
    EXPECT_EQ(config.TimeForStar, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(config.MaxStarsByTutorial, 3);
    EXPECT_TRUE(config.Rewards.empty());
}

TEST_F(TutorialConfigTest, WhatNoFirstRunCanPayIsRefusedNamingItsMember) {
    // The bad time is the second entry, so a check that looked only at the first would let it
    // through.
    EXPECT_EQ(Fault(R"({"Spells": [], "TimeForStar": [60, -1]})"), "TimeForStar: a time below 0");
    EXPECT_EQ(Fault(R"({"Spells": [], "MaxStarsByTutorial": -1})"), "MaxStarsByTutorial: below 0");
    EXPECT_EQ(Fault(R"({"Spells": [], "Rewards": [{"Type": "Coin", "Value": -5}]})"), "Rewards: a reward below 0");
    EXPECT_EQ(Fault(R"({"Spells": [], "Rewards": [{"Type": "Gold", "Value": 5}]})"), "Rewards: unknown currency Gold");
    EXPECT_EQ(Fault(R"({"Spells": [], "Rewards": {"Type": "Coin"}})"), "Rewards: expected an array");
}

TEST_F(TutorialConfigTest, TheShippedFirstRunPaysAtMostItsThresholdsLargestFirstAndSomeCoins) {
    TutorialConfig config = TutorialConfig::Load(Catalogue);
    // One time for each star that can be paid, which parsing alone does not enforce.
    ASSERT_EQ(static_cast<int>(config.TimeForStar.size()), config.MaxStarsByTutorial);
    // With std::greater the order is largest first, and equal neighbours would still pass.
    EXPECT_TRUE(std::is_sorted(config.TimeForStar.begin(), config.TimeForStar.end(), std::greater<float>()));
    // The last time is the smallest after the order check, so a value above 0 here covers the
    // whole list.
    EXPECT_GT(config.TimeForStar.back(), 0);
    ASSERT_FALSE(config.Rewards.empty());
    EXPECT_EQ(config.Rewards[0].Type(), CurrencyType::Coin);
    EXPECT_GT(config.Rewards[0].Value(), 0);
}

TEST_F(TutorialConfigTest, TheShippedFirstRunIsACorridorWithItsSpellsInTheirSlotsAndPaysTheFirstUpgrade) {
    using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
    using GamePlay::Map::Rooms::RoomType;
    TutorialConfig config = TutorialConfig::Load(Catalogue);
    // The size is asserted first because the lines below index the list; its order is the order of
    // the slots.
    ASSERT_EQ(config.Spells.size(), 3u);
    EXPECT_EQ(config.Spells[0]->Type(), CharacterSpellType::Teleportation);
    EXPECT_EQ(config.Spells[1]->Type(), CharacterSpellType::Invulnerability);
    EXPECT_EQ(config.Spells[2]->Type(), CharacterSpellType::Deactivation);
    ASSERT_EQ(config.RoomsData.size(), 5u);
    EXPECT_EQ(config.RoomsData.front().RoomType, RoomType::Start);
    EXPECT_EQ(config.RoomsData[3].RoomType, RoomType::Safe);
    EXPECT_EQ(config.RoomsData.back().RoomType, RoomType::End);
    // The scene object's enemy points are those of the second dangerous room.
    EXPECT_TRUE(config.RoomsData[1].Enemies.empty());
    EXPECT_EQ(config.RoomsData[2].Enemies.size(), 3u);
    // 0 stands for no price found yet. With prices 0, 50 and 30 the value goes 0, 50, 30: a free
    // upgrade does not displace a price already found, and the assertion after the loop fails if
    // no price above 0 turned up.
    int cheapest = 0;
    for (const auto& spell : Catalogue.BaseSpells()) {
        const int cost = spell.GetUpgradeCostByLevel(0);
        if (cheapest == 0 || (cost > 0 && cost < cheapest)) cheapest = cost;
    }
    ASSERT_GT(cheapest, 0);
    // The first reward is the one in coins, as the test before this one checks.
    EXPECT_GE(config.Rewards[0].Value(), cheapest);
    // A minute or two: the slowest star is two minutes.
    EXPECT_LE(config.TimeForStar.front(), 120.0f);
    // These six values equal the defaults that the next test checks, so they hold whether the
    // shipped config states them or leaves them out.
    EXPECT_FLOAT_EQ(config.TimeToThirdSpell, 1.6f);
    EXPECT_EQ(config.HealthCount, 100);
    EXPECT_EQ(config.StartManaCount, 100000);
    EXPECT_EQ(config.ManaCount, 300);
    EXPECT_FLOAT_EQ(config.ManaRegen, 5.0f);
    EXPECT_EQ(config.MovementSpeed, 15);
}

TEST_F(TutorialConfigTest, TheCharacterValuesDefaultToThoseOfANewAssetAndAreReadByName) {
    TutorialConfig fresh = Parse(R"({"Spells": []})");
    // A config without rooms is accepted; the rules about the first and last room apply once rooms
    // are given.
    EXPECT_TRUE(fresh.RoomsData.empty());
    EXPECT_FLOAT_EQ(fresh.TimeToThirdSpell, 1.6f);
    EXPECT_EQ(fresh.HealthCount, 100);
    EXPECT_EQ(fresh.StartManaCount, 100000);
    EXPECT_EQ(fresh.ManaCount, 300);
    EXPECT_FLOAT_EQ(fresh.ManaRegen, 5.0f);
    EXPECT_EQ(fresh.MovementSpeed, 15);
    // Each number differs from its default, so a member that was ignored would show. The starting
    // mana of 50 is above the ManaCount of 20 and is still accepted, as it is with the defaults of
    // 100000 and 300.
    TutorialConfig read = Parse(R"({"Spells": [], "TimeToThirdSpell": 2.5, "HealthCount": 3, "StartManaCount": 50,
                                    "ManaCount": 20, "ManaRegen": 1.5, "MovementSpeed": 9,
                                    "Rooms": [{"RoomType": "Start"}, {"RoomType": "Dangerous", "Enemies": ["Just"]},
                                              {"RoomType": "End"}]})");
    EXPECT_FLOAT_EQ(read.TimeToThirdSpell, 2.5f);
    EXPECT_EQ(read.HealthCount, 3);
    EXPECT_EQ(read.StartManaCount, 50);
    EXPECT_EQ(read.ManaCount, 20);
    EXPECT_FLOAT_EQ(read.ManaRegen, 1.5f);
    EXPECT_EQ(read.MovementSpeed, 9);
    ASSERT_EQ(read.RoomsData.size(), 3u);
    ASSERT_EQ(read.RoomsData[1].Enemies.size(), 1u);
    EXPECT_EQ(read.RoomsData[1].Enemies[0]->Name(), "Just");
}

TEST_F(TutorialConfigTest, ACorridorOrCharacterThatCannotBePlayedIsRefusedNamingItsMember) {
    // Members is a piece of JSON that is set behind an empty Spells list; Fault is the whole
    // message expected for it.
    struct Case {
        const char* Members;
        const char* Fault;
    };
    // The limits differ by member: 0 is refused for the time to the third spell, the health and
    // the speed, while the mana values are refused only below 0. Rooms are counted from 1 in the
    // message, so the enemy named in the second room is reported for room 2.
    const Case cases[] = {
        {R"("Rooms": [{"RoomType": "Dangerous"}, {"RoomType": "End"}])", "Rooms: the first room must be the Start room"},
        {R"("Rooms": [{"RoomType": "Start"}, {"RoomType": "Safe"}])", "Rooms: the last room must be the End room"},
        {R"("Rooms": [{"RoomType": "Start"}, {"RoomType": "Dangerous", "Enemies": ["Nobody"]}, {"RoomType": "End"}])",
         "room 2: no enemy config is named 'Nobody'"},
        {R"("TimeToThirdSpell": 0)", "TimeToThirdSpell: not above 0"},
        {R"("HealthCount": 0)", "HealthCount: not above 0"},
        {R"("StartManaCount": -1)", "StartManaCount: below 0"},
        {R"("ManaCount": -1)", "ManaCount: below 0"},
        {R"("ManaRegen": -0.5)", "ManaRegen: below 0"},
        {R"("MovementSpeed": 0)", "MovementSpeed: not above 0"},
    };
    for (const Case& c : cases) {
        // For the health case the text becomes {"Spells": [], "HealthCount": 0}. The members are
        // added to the failure output because all cases share this line.
        EXPECT_EQ(Fault(std::string(R"({"Spells": [], )") + c.Members + "}"), c.Fault) << c.Members;
    }
}

} // namespace
