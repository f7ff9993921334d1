/*
 * Checks two small holders of battle state: the game mode and the respawn point. Each test builds
 * its own object, writes to it and reads the public field back, so no state passes from one test
 * to the next. The choice test runs once for each of the three modes.
 */
#include "GamePlay/GameModes/CheckPoints.h"
#include "GamePlay/GameModes/GameMode.h"

#include <gtest/gtest.h>

#include <string>

using GamePlay::GameModes::CheckPoints;
using GamePlay::GameModes::GameMode;
using GamePlay::GameModes::GameModeType;

namespace {

TEST(GameModeTest, AFreshProcessPlaysACampaignLevel) {
    GameMode mode;
    EXPECT_EQ(mode.Type, GameModeType::Level);
    // The numbers are pinned beside the names, so reordering the enumerators fails here even if
    // the default stays Level.
    EXPECT_EQ(static_cast<int>(GameModeType::Level), 0);
    EXPECT_EQ(static_cast<int>(GameModeType::Endless), 1);
    EXPECT_EQ(static_cast<int>(GameModeType::Tutorial), 2);
}

class GameModeChoice : public testing::TestWithParam<GameModeType> {};

TEST_P(GameModeChoice, SetGameModeChoosesTheNextBattlesModeUntilTheNextChoice) {
    GameMode mode;
    mode.SetGameMode(GetParam());
    EXPECT_EQ(mode.Type, GetParam());
    // Going through Endless makes the second choice a real change for Level and Tutorial; for
    // Endless it repeats the same value.
    mode.SetGameMode(GameModeType::Endless);
    mode.SetGameMode(GetParam());
    EXPECT_EQ(mode.Type, GetParam()) << "the last choice wins";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, GameModeChoice,
                         testing::Values(GameModeType::Level, GameModeType::Endless, GameModeType::Tutorial),
                         [](const testing::TestParamInfo<GameModeType>& info) {
                             switch (info.param) {
                             case GameModeType::Level: return std::string("Level");
                             case GameModeType::Endless: return std::string("Endless");
                             case GameModeType::Tutorial: return std::string("Tutorial");
                             }
                             return std::string("Other");
                         });

TEST(CheckPointsTest, TheRespawnPointStartsAtTheOriginAndTheLastWriteWins) {
    CheckPoints points;
    EXPECT_EQ(points.Point, glm::vec3(0));
    points.SetCheckPoint({20, 0, 1});
    EXPECT_EQ(points.Point, glm::vec3(20, 0, 1));
    // Writing the field directly and then setting the same point must leave that point in place.
    points.Point = {80, 0, 0};
    points.SetCheckPoint({80, 0, 0});
    EXPECT_EQ(points.Point, glm::vec3(80, 0, 0));
    points.SetCheckPoint({-5, 2, 3});
    EXPECT_EQ(points.Point, glm::vec3(-5, 2, 3));
}

} // namespace
