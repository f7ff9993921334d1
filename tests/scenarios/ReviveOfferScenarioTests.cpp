// The revive offer as a player meets it in level 1 of the shipped campaign, the character mortal:
// the last life lost opens the offer over the stopped battle, its seconds counted in real time;
// the watch button shows the test advertisement, and one watched to its end inside the offer
// revives the character where it fell, immortal for 2.5 s; the next death is the defeat with no
// offer. An offer that lapses or is closed, and an advertisement skipped or outlasting the offer,
// revive nobody.
#include "tests/support/CampaignDriver.h"
#include "tests/support/CaseName.h"

#include "Content/BattleUIContent.h"
#include "GamePlay/Entities/Character/Health.h"
#include "UI/Popups/Variables/AdsAfterDiePopup.h"

#include "engine/Ads/TestAdsClient.h"
#include "engine/Ads/TestAdvertisementView.h"
#include "engine/Physics/Physics.h"

#include <gtest/gtest.h>

namespace {

using Content::BattleUIContent;
using Engine::TestAdvertisementView;
using UI::Popups::PopupTypes;
using UI::Popups::Variables::AdsAfterDiePopup;

class ReviveOffer : public ::testing::Test, public TestSupport::CampaignDriver {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(PlayLevel(1));
        // Walked a little into the level, so that "in place" is not the start point.
        Hold({1, 0});
        RunUntil([&] { return HeroAt().x > 12; }, 10);
        Hold({0, 0});
        ASSERT_GT(HeroAt().x, 12);
    }

public:
    float OfferFill() {
        return Engine::UITesting::FindByPath(Offer()->Owner(), BattleUIContent::OFFER_FILL)->GetComponent<Engine::Image>()->FillAmount;
    }
};

TEST_F(ReviveOffer, WatchedToItsEndTheAdvertisementRevivesInPlaceAndTheNextDeathIsTheDefeat) {
    ASSERT_TRUE(LoseTheLastLife());
    const glm::vec3 fell = HeroAt();
    const double gameTime = Engine::Time::TimeSinceStart();
    EXPECT_EQ(Engine::Time::TimeScale(), 0) << "the death stopped the game";
    EXPECT_EQ(OfferText(BattleUIContent::OFFER_SECONDS), "5");
    EXPECT_NEAR(OfferFill(), 1.0f, 0.02f);
    Wait(1);
    EXPECT_EQ(OfferText(BattleUIContent::OFFER_SECONDS), "4");
    EXPECT_NEAR(OfferFill(), 0.8f, 0.02f);
    Wait(1);
    EXPECT_EQ(OfferText(BattleUIContent::OFFER_SECONDS), "3");
    EXPECT_EQ(Engine::Time::TimeSinceStart(), gameTime) << "game time stood still";
    EXPECT_EQ(Lives().HealthCount(), 0);

    ASSERT_TRUE(PressWatch());
    App.Tick(Frame);
    ASSERT_TRUE(AdvertisementShown());
    // The test advertisement runs its countdown out inside the offer's time.
    ASSERT_TRUE(RunUntil([&] { return !AdvertisementShown(); }, static_cast<float>(Engine::TestAdsClient::SHOW_SECONDS) + 0.5f));
    const double revived = Engine::Time::TimeSinceStart();
    EXPECT_EQ(Lives().HealthCount(), 1) << "one life back";
    EXPECT_EQ(Engine::Time::TimeScale(), 1) << "time restarted";
    EXPECT_EQ(Result(), nullptr);
    EXPECT_TRUE(Immortal());
    EXPECT_NEAR(HeroAt().x, fell.x, 0.5f) << "revived where it fell";
    EXPECT_TRUE(RunUntil([&] { return Offer() == nullptr; }, 1)) << "the offer closed itself";
    RunUntil([&] { return Engine::Time::TimeSinceStart() - revived >= 2.4; }, 3);
    EXPECT_TRUE(Immortal()) << "still immortal 2.4 s of game time after the revive";
    RunUntil([&] { return Engine::Time::TimeSinceStart() - revived >= 2.6; }, 1);
    EXPECT_FALSE(Immortal()) << "mortal again after 2.5 s";

    // The next death: the defeat at once, no second offer.
    Hero().Damage(1);
    ASSERT_TRUE(RunUntil([&] { return Result() != nullptr || Offer() != nullptr; }, 6));
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(ResultHeader(), "Defeat");
}

// The ways the offer ends without a revive; each ends in the defeat, with the character dead
// behind it and the game stopped.
struct NoRevive {
    std::string Name;
    std::function<void(ReviveOffer&)> Play;
};

class OfferWithoutRevive : public ReviveOffer, public ::testing::WithParamInterface<NoRevive> {};

TEST_P(OfferWithoutRevive, EndsInTheDefeat) {
    ASSERT_TRUE(LoseTheLastLife());
    GetParam().Play(*this);
    ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }, 8));
    EXPECT_EQ(ResultHeader(), "Defeat");
    // Whatever the advertisement still does, nobody rises behind the result.
    RunUntil([&] { return !AdvertisementShown(); }, static_cast<float>(Engine::TestAdsClient::SHOW_SECONDS) + 1);
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(Lives().HealthCount(), 0);
    EXPECT_EQ(Engine::Time::TimeScale(), 0) << "time stays stopped behind the result";
    EXPECT_EQ(ResultHeader(), "Defeat");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, OfferWithoutRevive,
    ::testing::Values(
        NoRevive{"TheOfferLapses",
                 [](ReviveOffer& test) {
                     test.Wait(4.9f);
                     EXPECT_EQ(test.Result(), nullptr) << "still open before its 5 s";
                 }},
        NoRevive{"TheOfferIsClosed",
                 [](ReviveOffer& test) {
                     test.Wait(1);
                     ASSERT_TRUE(Engine::UITesting::Click(test.Offer()->Owner(), BattleUIContent::OFFER_CLOSE_BUTTON));
                     test.App.Tick(test.Frame);
                     EXPECT_NE(test.Result(), nullptr) << "the defeat at once";
                 }},
        NoRevive{"TheAdvertisementIsSkipped",
                 [](ReviveOffer& test) {
                     ASSERT_TRUE(test.PressWatch());
                     test.Wait(1);
                     ASSERT_TRUE(test.AdvertisementShown());
                     ASSERT_TRUE(Engine::UITesting::Click(test.Advertisement()->Owner(), TestAdvertisementView::CLOSE_BUTTON));
                     test.Wait(0.5f);
                     EXPECT_FALSE(test.AdvertisementShown());
                     EXPECT_NE(test.Offer(), nullptr) << "the offer counts on";
                 }},
        NoRevive{"TheAdvertisementOutlastsTheOffer",
                 [](ReviveOffer& test) {
                     test.Wait(3);
                     ASSERT_TRUE(test.PressWatch());
                     test.Wait(2.2f);
                     EXPECT_TRUE(test.AdvertisementShown()) << "still playing as the offer lapses";
                     EXPECT_NE(test.Result(), nullptr);
                 }}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

} // namespace
