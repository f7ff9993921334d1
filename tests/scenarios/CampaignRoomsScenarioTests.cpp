// Walks every campaign level from its start door to its end door (out of the enemies' reach:
// this counts what is in the rooms, not what they do) and looks into each dangerous room as the
// character enters it: the level's own enemies, of the configurations it names, on the room's
// floor; and once the corridor has sent a room back to its pool, none of its enemies is left
// about.
#include "tests/support/CampaignDriver.h"

#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Levels/LevelConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

using GamePlay::Entities::Enemies::Enemy;
using GamePlay::Map::Rooms::Variables::DangerousRoom;

class CampaignRooms : public ::testing::TestWithParam<int>, public TestSupport::CampaignDriver {};

TEST_P(CampaignRooms, EachDangerousRoomHoldsItsLevelsEnemiesOnItsFloorAndTakesThemBackWithIt) {
    const int level = GetParam();
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(PlayLevel(level));
    Lives().ChangeIsImmortality(true);
    const GamePlay::GameModes::Levels::LevelConfig& config = Levels().GetCurrentLevelConfig();

    std::set<int> dangerous;
    for (std::size_t j = 0; j < config.RoomsData.size(); ++j) {
        if (config.RoomsData[j].RoomType == GamePlay::Map::Rooms::RoomType::Dangerous) dangerous.insert(static_cast<int>(j));
    }
    // The rooms looked into, with the enemies they held, until they are sent back.
    std::map<int, std::pair<const DangerousRoom*, std::vector<Enemy*>>> watched;
    std::set<int> entered;
    std::set<int> returned;
    auto live = [&] {
        std::map<int, DangerousRoom*> rooms;
        for (const auto& [index, room] : Corridor().RoomHandler()) {
            if (auto* d = dynamic_cast<DangerousRoom*>(room)) rooms[index] = d;
        }
        return rooms;
    };

    Hold({1, 0});
    for (int frame = 0; frame < 60 * 150 && !Result(); ++frame) {
        App.Tick(FRAME);
        const auto rooms = live();
        for (const auto& [index, room] : rooms) {
            const glm::vec3 centre = room->GetTransform().Position();
            const float halfLength = room->GetLengthX(0) / 2;
            const float halfWidth = room->GetWidthZ(0) / 2;
            if (entered.contains(index) || std::abs(HeroAt().x - centre.x) > halfLength - 1) continue;
            entered.insert(index);
            SCOPED_TRACE("level " + std::to_string(level) + ", room " + std::to_string(index + 1));
            const auto& enemies = room->UsedEnemies();
            std::vector<const GamePlay::Entities::Enemies::Configs::BaseEnemyConfig*> configs;
            for (const Enemy* enemy : enemies) {
                configs.push_back(enemy->BaseEnemyConfig());
                EXPECT_TRUE(enemy->Owner().ActiveSelf()) << enemy->Owner().Name;
                const glm::vec3 p = enemy->GetTransform().Position();
                EXPECT_LE(std::abs(p.x - centre.x), halfLength) << enemy->Owner().Name << " at x = " << p.x;
                EXPECT_LE(std::abs(p.z - centre.z), halfWidth) << enemy->Owner().Name << " at z = " << p.z;
            }
            EXPECT_EQ(configs, config.RoomsData[static_cast<std::size_t>(index)].Enemies);
            watched[index] = {room, enemies};
        }
        for (auto it = watched.begin(); it != watched.end();) {
            if (rooms.contains(it->first)) {
                ++it;
                continue;
            }
            // Sent back: each of its enemies is back in its pool, or handed to a room ahead.
            std::set<const Enemy*> elsewhere;
            for (const auto& [index, room] : rooms) elsewhere.insert(room->UsedEnemies().begin(), room->UsedEnemies().end());
            for (const Enemy* enemy : it->second.second) {
                EXPECT_TRUE(!enemy->Owner().ActiveSelf() || elsewhere.contains(enemy))
                    << "level " << level << ", room " << it->first + 1 << ": " << enemy->Owner().Name << " is still about";
            }
            EXPECT_TRUE(it->second.first->UsedEnemies().empty());
            returned.insert(it->first);
            it = watched.erase(it);
        }
    }
    Hold({0, 0});
    EXPECT_EQ(ResultHeader(), "Victory") << "stopped at x = " << HeroAt().x;
    EXPECT_EQ(entered, dangerous) << "every dangerous room was entered";
    // A level long enough to lock a safe room behind the character sends the rooms behind it back.
    if (config.RoomsData.size() > 7) {
        EXPECT_FALSE(returned.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignRooms, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST(CampaignRoomsContent, TheCampaignHasTwelveLevels) {
    EXPECT_EQ(GamePlay::GameModes::Levels::LevelCollection::Load().Levels.size(), 12u);
}

} // namespace
