#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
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
    TutorialConfig Parse(const std::string& text) { return TutorialConfig::Parse(Engine::JsonText::Parse(text), Catalogue); }
    std::string Fault(const std::string& text) {
        try {
            Parse(text);
        } catch (const Engine::JsonError& error) {
            return error.what();
        }
        return "no fault";
    }

    Engine::ScopedLogCapture Log;
    CharacterSpellCollection Catalogue = CharacterSpellCollection::Load();
};

TEST_F(TutorialConfigTest, StarTimesTheirMostAndRewardsAreReadByName) {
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
    TutorialConfig config = Parse(R"({"Spells": []})");
    EXPECT_EQ(config.TimeForStar, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(config.MaxStarsByTutorial, 3);
    EXPECT_TRUE(config.Rewards.empty());
}

TEST_F(TutorialConfigTest, WhatNoFirstRunCanPayIsRefusedNamingItsMember) {
    EXPECT_EQ(Fault(R"({"Spells": [], "TimeForStar": [60, -1]})"), "TimeForStar: a time below 0");
    EXPECT_EQ(Fault(R"({"Spells": [], "MaxStarsByTutorial": -1})"), "MaxStarsByTutorial: below 0");
    EXPECT_EQ(Fault(R"({"Spells": [], "Rewards": [{"Type": "Coin", "Value": -5}]})"), "Rewards: a reward below 0");
    EXPECT_EQ(Fault(R"({"Spells": [], "Rewards": [{"Type": "Gold", "Value": 5}]})"), "Rewards: unknown currency Gold");
    EXPECT_EQ(Fault(R"({"Spells": [], "Rewards": {"Type": "Coin"}})"), "Rewards: expected an array");
}

TEST_F(TutorialConfigTest, TheShippedFirstRunPaysAtMostItsThresholdsLargestFirstAndSomeCoins) {
    TutorialConfig config = TutorialConfig::Load(Catalogue);
    ASSERT_EQ(static_cast<int>(config.TimeForStar.size()), config.MaxStarsByTutorial);
    EXPECT_TRUE(std::is_sorted(config.TimeForStar.begin(), config.TimeForStar.end(), std::greater<float>()));
    EXPECT_GT(config.TimeForStar.back(), 0);
    ASSERT_FALSE(config.Rewards.empty());
    EXPECT_EQ(config.Rewards[0].Type(), CurrencyType::Coin);
    EXPECT_GT(config.Rewards[0].Value(), 0);
}

} // namespace
