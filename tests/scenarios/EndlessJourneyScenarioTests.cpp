// One endless run from a fresh start, as a player plays it through the real UI: the main menu,
// the game modes screen, the endless tab and its Easy card; the start cutscene, skipped; the
// joystick held forward through the corridor, catching stars; the last life lost, the revive
// offer counting over the stopped game, the test advertisement watched to its end and the
// revival in place; the next death, the defeat with the run's score and rewards, and what the
// save files hold after it. The next battle plays no start cutscene.
#include "tests/support/EndlessDriver.h"

#include "Content/BattleUIContent.h"
#include "Services/Storage/StorageService.h"

#include "engine/Ads/TestAdsClient.h"
#include "engine/Platform/Random.h"
#include "engine/UI/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using Content::BattleUIContent;
using GamePlay::GameModes::Endless::GameDifficultyType;

class EndlessJourney : public ::testing::Test, public TestSupport::EndlessDriver {
protected:
    EndlessJourney() { WatchCutscenes = true; }
    void SetUp() override {
        // The corridor and the day's star scores drawn the same way each run, so that the run's
        // figures can be pinned: this one reaches a score of 100 past its last checkpoint.
        Engine::Random::Seed(5);
        ASSERT_TRUE(StartGame());
    }

    // The battle's game time: it stands still while the game is stopped.
    static double GameTime() { return Engine::Time::TimeSinceStart(); }

    Services::Storage::StorageService Storage;
};

TEST_F(EndlessJourney, FromTheMenusThroughTheCutsceneTheCorridorTheReviveAndTheDefeatToTheSavedRecords) {
    // Main menu -> game modes -> endless tab -> Easy.
    ASSERT_TRUE(OpenTheEndlessTab());
    ASSERT_TRUE(TapCard(GameDifficultyType::Easy));
    ASSERT_NE(EndlessCorridor(), nullptr) << "the Easy card starts an endless run";

    // The first battle after start-up opens with the start cutscene; the skip brings the
    // character's model and the HUD back.
    ASSERT_TRUE(StartPlaying());
    EXPECT_FALSE(ModelShown());
    EXPECT_FALSE(HudShows(BattleUIContent::JOYSTICK));
    EXPECT_FALSE(HudShows(BattleUIContent::ENDLESS_MODE));
    ASSERT_TRUE(SkipShown());
    ASSERT_TRUE(PressSkip());
    App.Tick(Frame);
    EXPECT_FALSE(StartPlaying());
    EXPECT_FALSE(SkipShown());
    EXPECT_TRUE(ModelShown());
    EXPECT_TRUE(HudShows(BattleUIContent::JOYSTICK));
    EXPECT_TRUE(HudShows(BattleUIContent::INDICATORS));
    EXPECT_TRUE(HudShows(BattleUIContent::ENDLESS_MODE));
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: 0");
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_RECORD), "Record: 0");

    // The joystick held forward, toward the stars ahead. The run's enemies cannot end it on the
    // way: the deaths come later, on purpose.
    ASSERT_EQ(Stars(), 0);
    Lives().ChangeIsImmortality(true);
    Walk walk = WalkForwardUntil([&] { return EndlessCorridor()->GetCurrentScoreRecord() >= 90; });
    ASSERT_EQ(EndlessCorridor()->GetCurrentScoreRecord(), 90) << "stopped at x = " << HeroAt().x;
    EXPECT_FALSE(walk.ScoreFell);
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: 90");
    // Walking back takes the score nowhere.
    Hold({-1, 0});
    const float turned = HeroAt().x;
    RunUntil([&] { return HeroAt().x < turned - 10; }, 5);
    Hold({0, 0});
    EXPECT_EQ(EndlessCorridor()->GetCurrentScoreRecord(), 90);
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: 90");
    // On again, until the score reads 100.
    walk = WalkForwardUntil([&] { return EndlessCorridor()->GetCurrentScoreRecord() >= 100; });
    ASSERT_EQ(EndlessCorridor()->GetCurrentScoreRecord(), 100) << "stopped at x = " << HeroAt().x;
    EXPECT_FALSE(walk.ScoreFell);
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: 100");
    // Rooms were built ahead and the ones behind went back to their pools and out again.
    auto& rooms = Battle().Resolve<GamePlay::ISpawner<GamePlay::Map::Rooms::Base::BaseRoom>>();
    EXPECT_LE(walk.MaxLiveRooms, 16u);
    EXPECT_GT(rooms.AllObject().size(), walk.MaxLiveRooms);
    EXPECT_FALSE(rooms.AllObject().front()->Owner().ActiveSelf()) << "the start room is back in its pool";
    float farthest = 0;
    for (auto* room : EndlessCorridor()->RoomHandler()) farthest = std::max(farthest, room->GetTransform().Position().x);
    EXPECT_GT(farthest, HeroAt().x + 30) << "rooms stand ahead of the character";
    // Easy's first two stars lie below a score of 100, its third above.
    EXPECT_EQ(Stars(), 2);

    // The last life of the mortal character lost: the offer counts over the stopped game, in the
    // frame loop's real time.
    ASSERT_TRUE(LoseTheLastLife());
    ASSERT_EQ(Result(), nullptr);
    // A lost life respawns the character at the last safe room's checkpoint, here one it has
    // walked past (a checkpoint ahead would add to the score).
    ASSERT_EQ(EndlessCorridor()->GetCurrentScoreRecord(), 100) << "respawned at x = " << HeroAt().x;
    const glm::vec3 fell = HeroAt();
    const double stopped = GameTime();
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    EXPECT_EQ(OfferText(BattleUIContent::OFFER_SECONDS), "5");
    Wait(1);
    EXPECT_EQ(OfferText(BattleUIContent::OFFER_SECONDS), "4");
    Wait(1);
    EXPECT_EQ(OfferText(BattleUIContent::OFFER_SECONDS), "3");
    EXPECT_EQ(GameTime(), stopped) << "the game stands still under the offer";
    EXPECT_EQ(Lives().HealthCount(), 0);

    // The test advertisement watched to its end, inside the offer's time: revived where it fell,
    // immortal for 2.5 s of game time.
    ASSERT_TRUE(PressWatch());
    App.Tick(Frame);
    ASSERT_TRUE(AdvertisementShown());
    ASSERT_TRUE(RunUntil([&] { return !AdvertisementShown(); }, static_cast<float>(Engine::TestAdsClient::SHOW_SECONDS) + 0.5f));
    const double revived = GameTime();
    EXPECT_EQ(Lives().HealthCount(), 1);
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_NEAR(HeroAt().x, fell.x, 0.5f) << "revived in place";
    EXPECT_TRUE(Immortal());
    ASSERT_TRUE(RunUntil([&] { return Offer() == nullptr; }, 1));
    RunUntil([&] { return GameTime() - revived >= 2.4; }, 3);
    EXPECT_TRUE(Immortal()) << "2.4 s after the revival";
    RunUntil([&] { return GameTime() - revived >= 2.6; }, 1);
    EXPECT_FALSE(Immortal()) << "2.6 s after the revival";

    // The next death: the defeat, no second offer, the run's score, record and rewards.
    Hero().Damage(1);
    ASSERT_TRUE(RunUntil([&] { return Result() != nullptr || Offer() != nullptr; }, 6));
    EXPECT_EQ(Offer(), nullptr) << "one offer a battle";
    EXPECT_EQ(ResultHeader(), "Defeat");
    ASSERT_TRUE(Engine::UITesting::FindByPath(Result()->Owner(), BattleUIContent::RESULT_SCORE_PANEL)->ActiveSelf());
    EXPECT_EQ(ResultText(BattleUIContent::RESULT_SCORE), "Score: 100");
    EXPECT_EQ(ResultText(BattleUIContent::RESULT_RECORD), "Record: 100");
    // Easy pays (1 + 0.25 per 100 points) x 5 coins per 10 points: 1.25 x 50 = 62.5, to the even 62.
    EXPECT_EQ(ResultText(BattleUIContent::RESULT_COINS), "62");
    // The run's stars: the two caught lit, the third not.
    for (const auto& [star, sprite] : {std::pair{"/Star0", BattleUIContent::ACTIVE_STAR_SPRITE},
                                       std::pair{"/Star1", BattleUIContent::ACTIVE_STAR_SPRITE},
                                       std::pair{"/Star2", BattleUIContent::INACTIVE_STAR_SPRITE}}) {
        const std::string path = std::string(BattleUIContent::RESULT_STARS) + star;
        Engine::GameObject* image = Engine::UITesting::FindByPath(Result()->Owner(), path);
        ASSERT_NE(image, nullptr) << path;
        EXPECT_EQ(image->GetComponent<Engine::Image>()->SpriteName, sprite) << path;
    }

    // What the save files hold now: the record, the day's allowance of 5 less the 2 stars
    // caught, and the wallets of a fresh player after this one run.
    EXPECT_EQ(Storage.LoadText("EndlessData"), "{\n  \"Easy\": 100,\n  \"Middle\": 0,\n  \"Hard\": 0\n}");
    EXPECT_EQ(Storage.LoadText("EndlessStarsAvailableForPickup"), "3");
    EXPECT_EQ(Storage.LoadText("Currencies"), "{\n  \"Coin\": 62,\n  \"Star\": 2\n}");

    // Back through the menus to the next run: no start cutscene this time.
    ASSERT_TRUE(BackToTheMenu());
    ASSERT_TRUE(OpenTheEndlessTab());
    EXPECT_EQ(TabText(Card(GameDifficultyType::Easy) + "/Record"), "Record: 100");
    EXPECT_EQ(TabText(Content::MenuContent::ENDLESS_STARS_TODAY), "Stars today: 3/5");
    ASSERT_TRUE(TapCard(GameDifficultyType::Easy));
    EXPECT_FALSE(StartPlaying());
    EXPECT_FALSE(SkipShown());
    EXPECT_TRUE(ModelShown());
    EXPECT_TRUE(HudShows(BattleUIContent::JOYSTICK));
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_RECORD), "Record: 100");
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
}

} // namespace
