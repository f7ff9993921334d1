// An endless run of the easy difficulty as a player plays it, through the real start-up and the
// scene loader with the game mode set to endless: the joystick held forward builds rooms ahead and
// sends the rooms far behind back to their pools, the score on the HUD rises only forward, and
// the stars the day allows are caught on the way. The last life lost opens the revive offer; the
// next death is the defeat with the run's score, record and rewards, and the record, the day's
// allowance and the wallets are stored as the run left them.
#include "tests/support/CampaignDriver.h"

#include "Content/BattleUIContent.h"
#include "Content/PickupContent.h"
#include "GamePlay/Entities/Character/Health.h"
#include "GamePlay/Entities/Resource/Resource.h"
#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "GamePlay/GameModes/Endless/EndlessMapController.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/ISpawner.h"
#include "Services/Scenes/ISceneLoader.h"
#include "Services/Storage/StorageService.h"
#include "UI/Popups/Variables/AdsAfterDiePopup.h"

#include "engine/Ads/TestAdsClient.h"
#include "engine/Ads/TestAdvertisementView.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Content::BattleUIContent;
using GamePlay::Entities::Resource::Resource;
using GamePlay::GameModes::Endless::EndlessManager;
using GamePlay::GameModes::Endless::EndlessMapController;
using GamePlay::GameModes::Endless::GameDifficultyType;
using Services::Currency::CurrencyType;

class EndlessRun : public ::testing::Test, public TestSupport::CampaignDriver {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartGame());
        // What the endless tab does with a card's tap.
        Project().Resolve<GamePlay::GameModes::GameMode>().SetGameMode(GamePlay::GameModes::GameModeType::Endless);
        Endless().SelectDifficulty(GameDifficultyType::Easy);
        Project().Resolve<Services::Scenes::ISceneLoader>().LoadScene(Services::Scenes::SceneType::GamePlay,
                                                                      ScreenTypes::Battle, true);
        ASSERT_TRUE(IntoTheBattle());
        ASSERT_NE(Run(), nullptr) << "the endless battle builds the endless corridor";
    }

    EndlessManager& Endless() { return Project().Resolve<EndlessManager>(); }
    EndlessMapController* Run() {
        auto* manager = Engine::GameObject::Find(Content::SceneContent::MAP_MANAGER)->GetComponent<GamePlay::Map::MapManager>();
        return dynamic_cast<EndlessMapController*>(manager->Controller());
    }
    std::string HudText(const char* path) {
        Engine::GameObject* found = Engine::UITesting::FindByPath(Screen(ScreenTypes::Battle)->Owner(), path);
        return found ? found->GetComponent<Engine::Text>()->Value : "<missing>";
    }
    int Stars() { return Balance(CurrencyType::Star); }

    // The nearest star still lying ahead within reach, if any.
    Resource* StarAhead() {
        Resource* nearest = nullptr;
        for (Resource* star : Battle().Resolve<GamePlay::ISpawner<Resource>>().AllObject()) {
            if (!star->Owner().ActiveInHierarchy()) continue;
            const glm::vec3 at = star->GetTransform().Position();
            if (at.x < HeroAt().x - 2 || at.x > HeroAt().x + 25) continue;
            if (!nearest || at.x < nearest->GetTransform().Position().x) nearest = star;
        }
        return nearest;
    }

    struct Walk {
        std::size_t MaxLiveRooms = 0;
        bool ScoreFell = false;
        int LastScore = 0;
    };
    // Holds the joystick forward, turning toward a star ahead, until the character is past `x`.
    Walk WalkForwardTo(float x) {
        Walk walk;
        for (int i = 0; i < 60 * 240 && HeroAt().x < x; ++i) {
            glm::vec2 way{1, 0};
            if (Resource* star = StarAhead()) {
                const glm::vec3 to = star->GetTransform().Position() - HeroAt();
                if (glm::length(glm::vec2(to.x, to.z)) > 0.01f) way = glm::normalize(glm::vec2(to.x, to.z));
            }
            Hold(way);
            App.Tick(Frame);
            walk.MaxLiveRooms = std::max(walk.MaxLiveRooms, Run()->RoomHandler().size());
            const int score = Run()->GetCurrentScoreRecord();
            walk.ScoreFell = walk.ScoreFell || score < walk.LastScore;
            walk.LastScore = score;
        }
        Hold({0, 0});
        return walk;
    }

    UI::Popups::Variables::AdsAfterDiePopup* Offer() {
        return dynamic_cast<UI::Popups::Variables::AdsAfterDiePopup*>(UIManager().PopupsManager().GetPopup(PopupTypes::AdsAfterDie));
    }
    Engine::TestAdvertisementView* Advertisement() {
        Engine::GameObject* object = Engine::GameObject::Find(Engine::TestAdvertisementView::NAME);
        return object ? object->GetComponent<Engine::TestAdvertisementView>() : nullptr;
    }
    // Hits the mortal character a life at a time until the offer or the result opens.
    void LoseTheLastLife() {
        Lives().ChangeIsImmortality(false);
        for (int i = 0; i < 10 && !Offer() && !Result(); ++i) {
            Hero().Damage(1);
            RunUntil([&] { return Offer() != nullptr || !Lives().CanTakeHit(); }, 1);
            RunUntil([&] { return Offer() != nullptr || Result() != nullptr || Lives().CanTakeHit(); }, 6);
        }
    }

    Services::Storage::StorageService Storage;
};

TEST_F(EndlessRun, HeldForwardTheCorridorStreamsTheScoreRisesOnlyForwardAndStarsAreCaught) {
    const int starsBefore = Stars();
    const int allowance = Endless().StarsAvailableForPickup();
    ASSERT_GT(allowance, 0) << "a fresh player may catch stars today";
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: 0");
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_RECORD), "Record: 0");
    Lives().ChangeIsImmortality(true);

    const Walk walk = WalkForwardTo(700);
    ASSERT_GE(HeroAt().x, 700) << "stopped at x = " << HeroAt().x;
    EXPECT_FALSE(walk.ScoreFell);
    const int score = Run()->GetCurrentScoreRecord();
    // 700 units at 0.2 a unit, give or take the way across.
    EXPECT_GE(score, 140);
    EXPECT_LT(score, 150);
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: " + std::to_string(score));

    auto& rooms = Battle().Resolve<GamePlay::ISpawner<GamePlay::Map::Rooms::Base::BaseRoom>>();
    EXPECT_GT(rooms.AllObject().size(), walk.MaxLiveRooms) << "rooms went back and were handed out again";
    EXPECT_LE(walk.MaxLiveRooms, 16u) << "the corridor behind went back to its pools";
    EXPECT_FALSE(rooms.AllObject().front()->Owner().ActiveSelf()) << "the start room is back in its pool";
    float farthest = 0;
    for (auto* room : Run()->RoomHandler()) farthest = std::max(farthest, room->GetTransform().Position().x);
    EXPECT_GT(farthest, HeroAt().x + 30) << "rooms stand ahead of the character";

    // The easy run's first star scores lie between 20 and 170: passed by 140 or more, at least
    // two of them were placed, and steered at, caught.
    EXPECT_GE(Stars() - starsBefore, 2);
    EXPECT_LE(Stars() - starsBefore, allowance);

    // Walking back takes the score nowhere.
    Hold({-1, 0});
    RunUntil([&] { return HeroAt().x < 690; }, 5);
    Hold({0, 0});
    EXPECT_EQ(Run()->GetCurrentScoreRecord(), score);
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: " + std::to_string(score));
}

TEST_F(EndlessRun, TheLastLifeLostOffersARevivalAndTheNextDeathIsTheDefeatWithTheRunsScoreAndRewards) {
    const int starsBefore = Stars();
    ASSERT_EQ(starsBefore, 0);
    Lives().ChangeIsImmortality(true);
    WalkForwardTo(300);
    const int score = Run()->GetCurrentScoreRecord();
    ASSERT_GE(score, 55);

    LoseTheLastLife();
    ASSERT_NE(Offer(), nullptr) << "the endless run offers its one revival";
    ASSERT_EQ(Result(), nullptr);
    ASSERT_TRUE(Engine::UITesting::Click(Offer()->Owner(), BattleUIContent::OFFER_WATCH_BUTTON));
    App.Tick(Frame);
    ASSERT_TRUE(RunUntil([&] { return Advertisement() && !Advertisement()->IsShown(); },
                         static_cast<float>(Engine::TestAdsClient::SHOW_SECONDS) + 0.5f));
    EXPECT_EQ(Lives().HealthCount(), 1) << "revived";
    EXPECT_EQ(Result(), nullptr);
    // Past the revival's immortality, the next hit is the last.
    RunUntil([&] { return false; }, 3);
    const int starsAtDeath = Stars();
    Hero().Damage(1);
    ASSERT_TRUE(RunUntil([&] { return Result() != nullptr || Offer() != nullptr; }, 6));
    EXPECT_EQ(Offer(), nullptr) << "no second offer";
    EXPECT_EQ(ResultHeader(), "Defeat");

    // Coins: (1 + 0.25 * score / 100) * (score / 10) * 5, rounded.
    const double multiplier = 1 + 0.25 * score / 100.0;
    const int coins = static_cast<int>(std::nearbyint(multiplier * (score / 10.0) * 5));
    EXPECT_EQ(ResultText(BattleUIContent::RESULT_COINS), std::to_string(coins));
    EXPECT_EQ(ResultText(BattleUIContent::RESULT_SCORE), "Score: " + std::to_string(score));
    EXPECT_EQ(ResultText(BattleUIContent::RESULT_RECORD), "Record: " + std::to_string(score)) << "a new record";

    EXPECT_EQ(Storage.LoadText("EndlessData"),
              "{\n  \"Easy\": " + std::to_string(score) + ",\n  \"Middle\": 0,\n  \"Hard\": 0\n}");
    const int caughtStars = starsAtDeath - starsBefore;
    ASSERT_GE(caughtStars, 1);
    EXPECT_EQ(Storage.LoadText("EndlessStarsAvailableForPickup"),
              std::to_string(Endless().Collection().MaxStarsByDay - caughtStars));
    // A fresh player's wallets: the run's coins and every star caught.
    EXPECT_EQ(Storage.LoadText("Currencies"),
              "{\n  \"Coin\": " + std::to_string(coins) + ",\n  \"Star\": " + std::to_string(starsAtDeath) + "\n}");
}

} // namespace
