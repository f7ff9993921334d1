/*
 * Checks how campaign JSON becomes levels, rooms and rewards, and how faulty content is refused.
 * The first tests parse short texts against a catalogue of two configs; the last one loads the
 * shipped campaign and walks through its rooms. Rooms refer to enemies by raw pointer into the
 * catalogue, so the tests compare addresses and keep the catalogue alive while the parsed levels
 * are in use. Errors must name the place of the fault, counting levels and rooms from 1.
 */
#include "GamePlay/GameModes/Levels/LevelCollection.h"

#include "Content/EnemyContent.h"
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/Entities/Enemies/EnemyType.h"

#include "engine/Core/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using GamePlay::Entities::Enemies::EnemyType;
using GamePlay::GameModes::Levels::LevelCollection;
using GamePlay::GameModes::Levels::LevelConfig;
using GamePlay::Map::Rooms::RoomType;
using Services::Currency::CurrencyType;

// Two configs of one type, told apart only by their names.
LevelCollection::EnemyCatalogue SmallCatalogue() {
    LevelCollection::EnemyCatalogue catalogue;
    for (const char* text : {R"({"Name": "Slow", "MoveSpeed": 1})", R"({"Name": "Quick", "MoveSpeed": 6})"}) {
        auto config = Content::EnemyContent::MakeConfig(EnemyType::Just);
        config->Read(Engine::Json::parse(text));
        // The catalogue takes ownership here; index 0 is Slow and index 1 is Quick, which the
        // order test relies on.
        catalogue.push_back(std::move(config));
    }
    return catalogue;
}

TEST(LevelContent, ARoomsEnemiesAreTheCatalogueConfigsItNamesInItsOrder) {
    const auto catalogue = SmallCatalogue();
    LevelCollection campaign = LevelCollection::Parse(Engine::Json::parse(R"({"Levels": [{"Rooms": [
        {"RoomType": "Start"},
        {"RoomType": "Dangerous", "Enemies": ["Quick", "Slow", "Quick"]},
        {"RoomType": "Dangerous"},
        {"RoomType": "End"}]}]})"),
                                                      catalogue);
    // ASSERT rather than EXPECT, since the next lines index into the list and would read past its
    // end.
    ASSERT_EQ(campaign.Levels.size(), 1u);
    const auto& rooms = campaign.Levels[0].RoomsData;
    ASSERT_EQ(rooms.size(), 4u);
    const auto* slow = catalogue[0].get();
    const auto* quick = catalogue[1].get();
    // Pointers are compared, not contents: naming Quick twice gives the same config twice, in the
    // order of the JSON and not of the catalogue.
    EXPECT_EQ(rooms[1].Enemies, (std::vector<const GamePlay::Entities::Enemies::Configs::BaseEnemyConfig*>{quick, slow, quick}));
    // The JSON gives no count; 3 comes from the list, duplicates included.
    EXPECT_EQ(rooms[1].CountEnemies, 3);
    EXPECT_TRUE(rooms[2].Enemies.empty()) << "a dangerous room may be empty";
    EXPECT_TRUE(rooms[0].Enemies.empty());
}

// One faulty campaign text. Name becomes the suffix of the test's name, so it has to be unique and
// fit for an identifier.
struct BadLevel {
    const char* Name;
    const char* Json;
    // What the error must name, so that a designer finds the fault.
    std::vector<std::string> Named;
};

class LevelContentRefused : public ::testing::TestWithParam<BadLevel> {};

TEST_P(LevelContentRefused, WithAnErrorThatNamesTheLevelAndTheRoom) {
    const auto catalogue = SmallCatalogue();
    try {
        LevelCollection::Parse(Engine::Json::parse(GetParam().Json), catalogue);
        // Parsing without an exception is a failure too. An exception of another type is not
        // caught here, and the framework then reports the test as failed.
        FAIL() << "accepted";
    } catch (const Engine::JsonError& error) {
        for (const std::string& part : GetParam().Named) EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
    }
}

// Dragon stands in the second room of the second level, hence "level 2" and "room 2", although
// Slow before it is known. Just is the type of both catalogue configs but the name of neither, so
// it is refused as well. In the Safe room even the known name Slow is an error, because the list
// itself is not allowed there.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelContentRefused,
    ::testing::Values(
        BadLevel{"UnknownEnemyName",
                 R"({"Levels": [{"Rooms": [{"RoomType": "Start"}]},
                                {"Rooms": [{"RoomType": "Start"}, {"RoomType": "Dangerous", "Enemies": ["Slow", "Dragon"]}]}]})",
                 {"level 2", "room 2", "'Dragon'"}},
        BadLevel{"ATypeNameIsNoConfigName", R"({"Levels": [{"Rooms": [{"RoomType": "Dangerous", "Enemies": ["Just"]}]}]})",
                 {"level 1", "room 1", "'Just'"}},
        BadLevel{"UnknownRoomType", R"({"Levels": [{"Rooms": [{"RoomType": "Start"}, {"RoomType": "Cellar"}]}]})",
                 {"level 1", "room 2", "Cellar"}},
        BadLevel{"EnemiesOutsideADangerousRoom", R"({"Levels": [{"Rooms": [{"RoomType": "Safe", "Enemies": ["Slow"]}]}]})",
                 {"level 1", "room 1", "Safe"}},
        BadLevel{"EnemiesNotAList", R"({"Levels": [{"Rooms": [{"RoomType": "Dangerous", "Enemies": "Slow"}]}]})",
                 {"level 1", "room 1"}},
        BadLevel{"UnknownCurrency", R"({"Levels": [{"Rewards": [{"Type": "Gold", "Value": 1}]}]})", {"level 1", "Gold"}}),
    [](const ::testing::TestParamInfo<BadLevel>& info) { return info.param.Name; });

TEST(LevelContent, RewardsAndDefaultsAreRead) {
    const auto catalogue = SmallCatalogue();
    LevelCollection fine =
        LevelCollection::Parse(Engine::Json::parse(R"({"Levels": [{"Rewards": [{"Type": "Crystal", "Value": 4}]}]})"), catalogue);
    ASSERT_EQ(fine.Levels.size(), 1u);
    EXPECT_EQ(fine.Levels[0].Rewards[0].Type(), CurrencyType::Crystal);
    // The text gives no divisor, so 3 is the default.
    EXPECT_EQ(fine.Levels[0].DivisorAfterFirstWin, 3);
    EXPECT_THROW(fine.GetCurrentLevelConfig(2), std::out_of_range);
}

TEST(LevelContent, TheShippedCampaignHasAtLeastTenLevelsWhoseDangerousRoomsAllHoldShippedEnemies) {
    Engine::ScopedLogCapture log;
    LevelCollection campaign = LevelCollection::Load();
    EXPECT_FALSE(log->Contains(Engine::LogLevel::Error, ""));
    ASSERT_GE(campaign.Levels.size(), 10u);
    EXPECT_EQ(campaign.DefaultOpenedLevels, std::vector<int>{1});
    EXPECT_GT(campaign.LoseLevelDivisor, 0);
    // Addresses of the shipped configs: an enemy passes when it is one of these objects, not an
    // equal copy.
    std::set<const GamePlay::Entities::Enemies::Configs::BaseEnemyConfig*> shipped;
    for (const auto& config : Content::EnemyContent::Shipped().Configs) shipped.insert(config.get());
    std::set<EnemyType> met;
    for (std::size_t i = 0; i < campaign.Levels.size(); ++i) {
        const LevelConfig& level = campaign.Levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        ASSERT_GE(level.RoomsData.size(), 3u);
        EXPECT_EQ(level.RoomsData.front().RoomType, RoomType::Start);
        EXPECT_EQ(level.RoomsData.back().RoomType, RoomType::End);
        for (const auto& room : level.RoomsData) {
            EXPECT_EQ(room.CountEnemies, static_cast<int>(room.Enemies.size()));
            // The count check above holds for every room; the enemy checks below apply to
            // dangerous rooms.
            if (room.RoomType != RoomType::Dangerous) continue;
            EXPECT_FALSE(room.Enemies.empty()) << "every dangerous room is dangerous";
            for (const auto* config : room.Enemies) {
                EXPECT_TRUE(shipped.contains(config)) << "the rooms spawn the configs of enemies.json";
                met.insert(config->Type());
            }
        }
        EXPECT_EQ(level.TimeForStar.size(), 3u);
        ASSERT_FALSE(level.Rewards.empty());
        EXPECT_GT(level.DivisorAfterFirstWin, 0);
    }
    // A set keeps each type once, so 12 means twelve different types however often each appears.
    EXPECT_EQ(met.size(), 12u) << "every one of the twelve types is met in the campaign";
}

} // namespace
