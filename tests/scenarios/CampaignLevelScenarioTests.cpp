// Plays campaign level 1 through the real game from a fresh start, as a player would: the main
// menu, the campaign map, the battle and its end door or its last life, the result popup and the
// way back; and leaving a battle through the pause popup.
#include "Content/BattleUIContent.h"
#include "Content/EnemyContent.h"
#include "Content/SceneContent.h"
#include "Content/UIContent.h"
#include "GamePlay/GameModes/CheckPoints.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"
#include "UI/Popups/BasePopup.h"

#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Random.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITesting.h"

#include "tests/support/CampaignDriver.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace {

using Services::Currency::CurrencyType;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

class CampaignLevelScenario : public TestSupport::CampaignDriver, public ::testing::Test {
protected:
    CampaignLevelScenario() : CampaignDriver(1.0f / 60.0f) {}
    void SetUp() override { ASSERT_TRUE(StartGame()); }

    std::string StoredLevels() {
        return Project()
            .Resolve<Services::Storage::IStorageService>()
            .LoadText(Services::Storage::StorageConstants::LEVELS_DATA_KEY)
            .value_or("");
    }
    int AwardedCoins() {
        const auto& award = Levels().GetRewardResult();
        if (!award) return -1;
        auto coins = award->Rewards.find(CurrencyType::Coin);
        return coins == award->Rewards.end() ? 0 : coins->second;
    }

    // Main menu → play → campaign map → level `level`; the battle's coordinator closes the
    // Loading popup once the battle has started.
    void PlayLevel(int level, bool immortal = true) {
        ASSERT_TRUE(OpenTheCampaignMap());
        ASSERT_TRUE(TapLevel(level));
        ASSERT_TRUE(RunUntil([&] { return SceneName() == Content::SceneContent::GAME_PLAY; }));
        ASSERT_TRUE(Open(PopupTypes::Loading));
        ASSERT_TRUE(RunUntil([&] { return !Open(PopupTypes::Loading); }, 3)) << "the battle closes it";
        ASSERT_TRUE(Shown(ScreenTypes::Battle));
        // Out of the enemies' way, when the walk is to the door and not a fight.
        if (immortal) Hero().CharacterModel()->Health().ChangeIsImmortality(true);
    }

    GamePlay::Map::Rooms::Base::BaseRoom* LiveRoom(int index) {
        for (const auto& [recorded, room] : Corridor().RoomHandler()) {
            if (recorded == index) return room;
        }
        return nullptr;
    }

    // Steps one frame with the joystick held toward `target` (or let go), and notes how far
    // from the start point the character has been.
    void StepToward(const glm::vec3* target) {
        glm::vec2 axis{0, 0};
        if (target) {
            glm::vec3 way = *target - HeroAt();
            if (glm::length(glm::vec2(way.x, way.z)) > 0.3f) axis = glm::normalize(glm::vec2(way.x, way.z));
        }
        Hold(axis);
        App.Tick(Frame);
        Furthest = std::max(Furthest, glm::distance(HeroAt(), glm::vec3(0)));
    }
    float Furthest = 0;

    // Six units ahead of the active enemy nearest to the character (or where it is), inside the
    // enemy's room, which it does not leave.
    std::optional<glm::vec3> InTheWayOfTheNearestEnemy(bool atIt = false) {
        std::optional<glm::vec3> way;
        float nearest = 0;
        for (const auto& [index, room] : Corridor().RoomHandler()) {
            auto* dangerous = dynamic_cast<GamePlay::Map::Rooms::Variables::DangerousRoom*>(room);
            if (!dangerous) continue;
            for (const auto* enemy : dangerous->UsedEnemies()) {
                if (!enemy->Owner().ActiveSelf()) continue;
                const glm::vec3 at = enemy->GetTransform().Position();
                const float distance = glm::distance(at, HeroAt());
                if (way && distance >= nearest) continue;
                nearest = distance;
                if (atIt) {
                    way = at;
                    continue;
                }
                glm::vec3 ahead = at + enemy->GetTransform().Forward() * 6.0f;
                const glm::vec3 centre = dangerous->GetTransform().Position();
                const float halfLength = dangerous->GetLengthX(0) / 2 - 1.5f;
                const float halfWidth = dangerous->GetWidthZ(0) / 2 - 1.5f;
                ahead.x = std::clamp(ahead.x, centre.x - halfLength, centre.x + halfLength);
                ahead.z = std::clamp(ahead.z, centre.z - halfWidth, centre.z + halfWidth);
                way = ahead;
            }
        }
        return way;
    }

    // Holds the joystick forward until `done`; the run's wall-clock time passes by `seconds`
    // once the character is out of the start room.
    bool WalkUntil(const std::function<bool()>& done, double seconds) {
        Engine::Input::SetAxis("Horizontal", 1);
        bool advanced = false;
        bool reached = RunUntil([&] {
            if (!advanced && HeroAt().x > 12) {
                Clock.Advance(seconds);
                advanced = true;
            }
            return done();
        }, 30);
        Engine::Input::SetAxis("Horizontal", 0);
        return reached;
    }
    bool WalkToTheResult(double seconds) { return WalkUntil([&] { return Result() != nullptr; }, seconds); }

    void BackToTheMenu() {
        ASSERT_TRUE(CampaignDriver::BackToTheMenu());
        EXPECT_TRUE(Shown(ScreenTypes::MainMenu));
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    }
};

TEST_F(CampaignLevelScenario, WinningLevelOnePaysSavesItsTimeAndStarsOpensLevelTwoAndAReplayPaysTheDividedReward) {
    const int coins = Balance(CurrencyType::Coin);
    PlayLevel(1);
    ASSERT_TRUE(WalkToTheResult(30)) << "stopped at x = " << HeroAt().x;
    EXPECT_EQ(ResultText(Content::BattleUIContent::RESULT_HEADER), "Victory");
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the win stopped the game";
    const int firstWin = AwardedCoins();
    EXPECT_GT(firstWin, 0);
    EXPECT_EQ(Balance(CurrencyType::Coin), coins + firstWin);
    EXPECT_EQ(ResultText(Content::BattleUIContent::RESULT_COINS), std::to_string(firstWin));

    // 30 s beat the 50 s and 35 s marks, not the 25 s one.
    nlohmann::json stored = nlohmann::json::parse(StoredLevels());
    EXPECT_NEAR(stored[0]["PassingTime"].get<float>(), 30.0f, 0.5f);
    EXPECT_EQ(stored[0]["StarCount"].get<int>(), 2);
    EXPECT_FALSE(stored[0]["IsFirstWin"].get<bool>());
    EXPECT_TRUE(stored[1]["IsOpened"].get<bool>()) << "level 2 is open";
    BackToTheMenu();
    EXPECT_TRUE(Levels().Levels[1].IsOpened());

    // Played again, a won level pays its reward divided.
    const int before = Balance(CurrencyType::Coin);
    PlayLevel(1);
    ASSERT_TRUE(WalkToTheResult(40)) << "stopped at x = " << HeroAt().x;
    EXPECT_EQ(ResultText(Content::BattleUIContent::RESULT_HEADER), "Victory");
    EXPECT_GT(AwardedCoins(), 0);
    EXPECT_LT(AwardedCoins(), firstWin);
    EXPECT_EQ(Balance(CurrencyType::Coin), before + AwardedCoins());
    EXPECT_NEAR(Levels().Levels[0].PassingTime(), 30.0f, 0.5f) << "the better time stays";
    BackToTheMenu();
}

TEST_F(CampaignLevelScenario, LosingLevelOneInTheStartRoomShowsTheDefeatPaysNothingForNoWayMadeAndTouchesNothingOfTheLevel) {
    const int coins = Balance(CurrencyType::Coin);
    const std::string stored = StoredLevels();
    PlayLevel(1);
    ASSERT_TRUE(LoseEveryLife()) << "no revive offer can be made: the defeat shows at once";
    EXPECT_EQ(ResultText(Content::BattleUIContent::RESULT_HEADER), "Defeat");
    // Hit where it stood, in the start room: no way made, so the consolation is nothing.
    EXPECT_EQ(ResultText(Content::BattleUIContent::RESULT_COINS), "0");
    EXPECT_EQ(Balance(CurrencyType::Coin), coins);
    EXPECT_EQ(StoredLevels(), stored) << "the level's record is not touched";
    EXPECT_TRUE(Levels().Levels[0].IsFirstWin());
    EXPECT_FALSE(Levels().Levels[1].IsOpened());
    BackToTheMenu();
}

TEST_F(CampaignLevelScenario, LevelOneMortalItsFirstRoomsTwoEnemiesCostALifeEachAndStandingAmongThemEndsInADefeatThatPaysForTheWayMade) {
    const int coins = Balance(CurrencyType::Coin);
    // The enemies' spawn points and headings come from the game's one random source.
    Engine::Random::Seed(7);
    PlayLevel(1, false);
    auto& lives = Lives();
    const int full = lives.HealthCount();
    ASSERT_GE(full, 2);

    // Standing in the start room, the first dangerous room (30 long, 16 wide, centred 25 ahead)
    // is there with the level's two wanderers inside its floor.
    auto* room = dynamic_cast<GamePlay::Map::Rooms::Variables::DangerousRoom*>(LiveRoom(1));
    ASSERT_NE(room, nullptr);
    const auto enemies = room->UsedEnemies();
    ASSERT_EQ(enemies.size(), 2u);
    for (const auto* enemy : enemies) {
        EXPECT_EQ(enemy->BaseEnemyConfig(), Content::EnemyContent::Shipped().Find(std::string("Just")));
        EXPECT_TRUE(enemy->Owner().ActiveInHierarchy());
        const glm::vec3 p = enemy->GetTransform().Position();
        EXPECT_GE(p.x, 10.0f);
        EXPECT_LE(p.x, 40.0f);
        EXPECT_LE(std::abs(p.z), 8.0f);
    }

    // Walking into the nearer one costs one life; the character comes back at the start room's
    // checkpoint.
    const glm::vec3 checkpoint = Battle().Resolve<GamePlay::GameModes::CheckPoints>().Point;
    for (int i = 0; i < 60 * 30 && lives.HealthCount() == full; ++i) {
        const auto* nearest = enemies[0]->Owner().ActiveSelf() ? enemies[0] : enemies[1];
        glm::vec3 target = nearest->GetTransform().Position();
        StepToward(&target);
    }
    StepToward(nullptr);
    ASSERT_EQ(lives.HealthCount(), full - 1) << "one contact, one life";
    ASSERT_TRUE(RunUntil([&] { return lives.CanTakeHit(); }, 5));
    EXPECT_NEAR(HeroAt().x, checkpoint.x, 0.01f);
    EXPECT_NEAR(HeroAt().z, checkpoint.z, 0.01f);
    EXPECT_EQ(Result(), nullptr);

    // Back among the enemies, the character goes to stand in the way of the nearest one and
    // waits there, still, until it is hit; each respawn walks it back, until no life is left.
    std::optional<glm::vec3> post;
    int waited = 0;
    int givenUp = 0;
    for (int i = 0; i < 60 * 300 && !Result(); ++i) {
        if (!lives.CanTakeHit()) {
            post.reset();
            StepToward(nullptr);
            continue;
        }
        // A post the enemy has turned away from (or that a wall keeps out of reach) is given up;
        // an enemy that keeps to its corner is walked into.
        if (!post || ++waited > 60 * 3) {
            post = InTheWayOfTheNearestEnemy(givenUp++ % 2 == 1);
            waited = 0;
        }
        const bool there = post && glm::distance(glm::vec2(HeroAt().x, HeroAt().z), glm::vec2(post->x, post->z)) < 0.3f;
        StepToward(post && !there ? &*post : nullptr);
    }
    ASSERT_NE(Result(), nullptr) << "lives left: " << lives.HealthCount();
    EXPECT_EQ(ResultText(Content::BattleUIContent::RESULT_HEADER), "Defeat");

    // Level 1 pays 100 coins for a win; a loss pays 100 / 2 for the whole way, times the share
    // of the way from the start to the end room's centre (100 ahead) that the character made.
    const float share = std::min(1.0f, Furthest / 100.0f);
    ASSERT_GT(share, 0.2f);
    const int consolation = static_cast<int>(std::nearbyint(50.0f * share));
    EXPECT_EQ(ResultText(Content::BattleUIContent::RESULT_COINS), std::to_string(consolation));
    EXPECT_EQ(Balance(CurrencyType::Coin), coins + consolation);
    BackToTheMenu();
}

TEST_F(CampaignLevelScenario, PausingAndLeavingTheBattleReturnsToTheMainMenuAndChangesNothing) {
    const int coins = Balance(CurrencyType::Coin);
    PlayLevel(1);
    WalkUntil([&] { return HeroAt().x > 20; }, 5);
    // The corridor shows the way made on the Battle screen.
    Engine::GameObject& hud = Screen(ScreenTypes::Battle)->Owner();
    EXPECT_EQ(Engine::UITesting::FindByPath(hud, Content::BattleUIContent::LEVEL_TITLE)->GetComponent<Engine::Text>()->Value,
              "Level 1");
    const float way = Engine::UITesting::FindByPath(hud, Content::BattleUIContent::LEVEL_BAR)->GetComponent<Engine::Slider>()->Value();
    EXPECT_GT(way, 0.1f);
    EXPECT_LT(way, 0.5f);
    ASSERT_TRUE(Engine::UITesting::Click(Screen(ScreenTypes::Battle)->Owner(), Content::BattleUIContent::PAUSE_BUTTON));
    App.Tick(Frame);
    UI::Popups::BasePopup* pause = UIManager().PopupsManager().GetPopup(PopupTypes::Pause);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    const std::string path = std::string(Content::UIContent::PANEL) + "/" + Content::UIContent::MAIN_MENU_BUTTON;
    ASSERT_TRUE(Engine::UITesting::Click(pause->Owner(), path));
    ASSERT_TRUE(RunUntil([&] { return SceneName() == Content::SceneContent::MAIN_MENU && !Open(PopupTypes::Loading); }));
    EXPECT_TRUE(Shown(ScreenTypes::MainMenu));
    EXPECT_EQ(Balance(CurrencyType::Coin), coins);
    EXPECT_TRUE(Levels().Levels[0].IsFirstWin());
    EXPECT_FALSE(Levels().GetRewardResult().has_value());
}

} // namespace
