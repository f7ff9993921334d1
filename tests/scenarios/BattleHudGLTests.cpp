// The battle as a player sees it with its HUD, and the result popup over it: drawn offscreen
// through the scene's own camera rig with the UI on top, and kept in the build folder for a look.
#include "BattleCorridor.h"
#include "game/UI/BattleUIFakes.h"

#include "Content/BattleUIContent.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "GamePlay/Rewards/RewardResult.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"
#include "UI/Popups/Variables/Result/ResultPopup.h"
#include "UI/Screens/Battle/BattleScreen.h"

#include "engine/Core/Clock.h"
#include "engine/UI/UITesting.h"
#include "support/OffscreenFrames.h"
#include "support/PixelChecks.h"
#include "support/Screenshots.h"

#include <chrono>

namespace {

using Content::BattleUIContent;
using Services::Currency::CurrencyType;
using UI::Popups::PopupTypes;
using UI::Popups::Variables::Result::ResultPopup;
using UI::Screens::Battle::BattleScreen;

// Brings a battle to a chosen state, draws one frame of it offscreen and compares the colours at a
// few points of named UI pieces. The main fixture opens the frame target, installs a hand-moved
// clock, enters the battle through the menu and keeps the Battle screen in Hud; each test then
// plays or opens a popup, steps, draws and samples. The levels and the clock sit in the first base
// class because bases are destroyed in reverse order, so both outlive the driver and the game that
// uses them.
struct BattleServices {
    BattleUITests::FakeLevels Levels;
    Engine::ManualClock Clock;
};

class BattleHudLook : public BattleServices,
                      public TestSupport::OffscreenFrames,
                      public ::testing::Test,
                      public TestSupport::BattleDriver {
protected:
    void SetUp() override { Open(); }
    // Kept apart from SetUp so that a derived fixture can fill Equipped first: the equipment is
    // read while the game opens, and a later change would not reach the slots.
    void Open() {
        std::string why;
        // The skip returns from here before any game is opened, and gtest then leaves out the test
        // body, so no test runs with a null Hud.
        if (!OpenFrames(why)) GTEST_SKIP() << "no OpenGL context here: " << why;

        // Nine in the morning UTC on a fixed day. This clock moves only when a test advances it,
        // so what reads it does not depend on the day of the run.
        Clock.SetUtc(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9});
        Engine::Clock::Set(&Clock);
        Levels.Selected = 3;
        Levels.StarCount = 1;
        OpenThroughMenu([this](Engine::Container& project) {
            // With Equipped empty, as in the plain fixture, this changes no slot.
            Equip(project);
            project.Bind<BattleUITests::FakeLevels>().FromInstance(Levels).As<GamePlay::GameModes::Levels::ILevelsManager>();
            // The stored stars must agree with the fake set above: level 3 is the selected one and
            // has one star in both.
            project.Resolve<Services::Storage::IStorageService>().SaveText(
                Services::Storage::StorageConstants::LEVELS_DATA_KEY,
                R"([{"Level":1,"StarCount":3},{"Level":2,"StarCount":2},{"Level":3,"StarCount":1}])");
        });
        // The cast gives null both for a missing screen and for one of another type. The fatal
        // check below ends the set-up and keeps the body from running, so the tests use Hud
        // unchecked.
        Hud = dynamic_cast<BattleScreen*>(UIManager().ScreensManager().GetScreen(UI::Screens::ScreenTypes::Battle));
        ASSERT_NE(Hud, nullptr);
        Hud->InitializeLevelUI();
    }

    // The installed clock is a member of this fixture, so the global pointer to it is cleared
    // before the fixture goes.
    void TearDown() override { Engine::Clock::Set(nullptr); }

    // The equipment a test asks for, put into the slots as the configuration screen does.
    std::vector<GamePlay::Entities::Character::Spell::Data::CharacterSpellType> Equipped;
    // The position in Equipped is the slot number: the second entry goes to slot 1.
    void Equip(Engine::Container& project) {
        auto& spells = project.Resolve<GamePlay::Entities::Character::Spell::Data::SpellsDataService>();
        for (std::size_t slot = 0; slot < Equipped.size(); ++slot) {
            spells.ChangeSpell(static_cast<int>(slot), &spells.CharacterSpellCollection().GetSpellByType(Equipped[slot], false));
        }
    }

    // A life lost and the way a third along, some way into the run.
    void PlayAWhile() {
        Hero->Damage(1);
        // Both conditions are needed: the life goes only after the death clip, and the respawn
        // ends later still. Walking before that would fail, as a hit locks the controls.
        ASSERT_TRUE(RunUntil([this] { return !Hero->IsRestarting() && Hero->CharacterModel()->Health().HealthCount() == 2; }, 8));
        Hold({1, 0.25f});
        Step(static_cast<int>(3.0f / Engine::Time::FIXED_DELTA_TIME));
        Hold({0, 0});
        Clock.Advance(30);
        // The share is set by hand, not taken from the distance walked. The second of steps after
        // it gives the bars time to reach their new values.
        Hud->UpdateLevelProgress(0.35f);
        Step(static_cast<int>(1.0f / Engine::Time::FIXED_DELTA_TIME));
    }

    Engine::Bitmap Draw() { return DrawFrame(App, Engine::Time::FIXED_DELTA_TIME); }

    // Leaves the outcome open: the caller follows with Draw for a win or a loss, then DrawRewards,
    // and steps before taking the picture.
    ResultPopup& OpenResult() {
        // The level's end stops the game; the popup opens in real time over the stopped battle.
        Project().Resolve<Services::Sequence::IGameplaySequence>().StopGame();
        UIManager().PopupsManager().ShowPopup(PopupTypes::Result);
        auto* popup = dynamic_cast<ResultPopup*>(UIManager().PopupsManager().GetPopup(PopupTypes::Result));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    BattleScreen* Hud = nullptr;
};

using TestSupport::Brightness;

class SpellButtonsLook : public BattleHudLook {
protected:
    void SetUp() override {
        using Type = GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
        // The order matters to the test: it clicks slots 0 and 1 and leaves slot 2 as the
        // untouched one to compare with.
        Equipped = {Type::Teleportation, Type::Acceleration, Type::Invulnerability};
        Open();
    }
    std::string ButtonPath(int slot) { return std::string(BattleUIContent::SPELLS) + "/Slot" + std::to_string(slot) + "/Button"; }
};

TEST_F(SpellButtonsLook, ThreeEquippedButtonsShowTheirIconsOneReloadingAndOneOn) {
    Engine::GameObject& hud = Hud->Owner();
    Step(10);
    ASSERT_TRUE(Engine::UITesting::Click(hud, ButtonPath(0))) << "the teleport jumps and reloads";
    ASSERT_TRUE(Engine::UITesting::Click(hud, ButtonPath(1))) << "the acceleration runs";
    Step(30);
    Engine::Bitmap shot = Draw();
    // Written before the checks, so a failing run leaves its picture too.
    shot.WritePng(TestSupport::ScreenshotFolder() / "battle_spell_buttons.png");

    const std::string icon = "/Icon";
    const glm::u8vec4 running = UiPixel(shot, hud, (ButtonPath(1) + icon).c_str());
    const glm::u8vec4 ready = UiPixel(shot, hud, (ButtonPath(2) + icon).c_str());
    EXPECT_GT(running.y, running.x + 60) << "the running spell's icon is green";
    // Close red and green rule out the running tint, but grey would pass as well; the brightness
    // floor on the next line tells white from grey.
    EXPECT_LT(std::abs(int(ready.x) - int(ready.y)), 60) << "the ready spell keeps its own white";
    EXPECT_GT(Brightness(ready), 450);
    const glm::u8vec4 reloading = UiPixel(shot, hud, (ButtonPath(0) + icon).c_str());
    EXPECT_LT(Brightness(reloading), Brightness(ready) - 150) << "the reloading spell is grey under its overlay";
}

TEST_F(BattleHudLook, TheHudReadsOverTheLitCorridor) {
    PlayAWhile();
    Hud->ShowMissingManaHint(12);
    Step(15);
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "battle_hud.png");

    Engine::GameObject& hud = Hud->Owner();
    // Points are shares of the piece's rectangle from its bottom left. Two lives of three fill the
    // bar to about 0.67, so 0.2 lies in the filled part and 0.9 in the empty one.
    const glm::u8vec4 lives = UiPixel(shot, hud, BattleUIContent::HEALTH_FILL, {0.2f, 0.5f});
    EXPECT_GT(lives.x, lives.z + 60) << "the lives bar is red";
    const glm::u8vec4 livesLost = UiPixel(shot, hud, BattleUIContent::HEALTH_FILL, {0.9f, 0.5f});
    EXPECT_LT(Brightness(livesLost), Brightness(lives)) << "a third of the lives bar is empty";
    const glm::u8vec4 mana = UiPixel(shot, hud, BattleUIContent::MANA_FILL, {0.5f, 0.5f});
    EXPECT_GT(mana.z, mana.x + 60) << "the mana bar is blue";
    const glm::u8vec4 pause = UiPixel(shot, hud, BattleUIContent::PAUSE_BUTTON, {0.42f, 0.5f});
    EXPECT_GT(Brightness(pause), 600) << "the pause button's white bars";
    EXPECT_GT(Brightness(UiPixel(shot, hud, BattleUIContent::HINT, {0.05f, 0.5f})), 0) << "the hint is up";
}

TEST_F(BattleHudLook, TheVictoryShowsItsStarsAndRewardsOverTheStoppedBattle) {
    PlayAWhile();
    ResultPopup& popup = OpenResult();
    popup.Draw(true);
    GamePlay::Rewards::RewardResult award;
    award.UpdateReward(CurrencyType::Coin, 150);
    award.UpdateReward(CurrencyType::Crystal, 5);
    // Stars are numbered from 0, so an award of two lights Star0 and Star1 and leaves Star2 grey.
    award.UpdateReward(CurrencyType::Star, 2);
    popup.DrawRewards(award, GamePlay::GameModes::GameModeType::Level);
    // Steps still move the popup here, since it runs in real time while the game is stopped.
    Step(30);
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "battle_result.png");

    Engine::GameObject& root = popup.Owner();
    const glm::u8vec4 won = UiPixel(shot, root, "Panel/Rewards/Stars/Star1");
    const glm::u8vec4 missed = UiPixel(shot, root, "Panel/Rewards/Stars/Star2");
    EXPECT_GT(won.x, won.z + 80) << "an earned star is gold";
    EXPECT_LT(std::abs(int(missed.x) - int(missed.z)), 60) << "the third star is grey";
    const glm::u8vec4 next = UiPixel(shot, root, BattleUIContent::NEXT_LEVEL_BUTTON, {0.1f, 0.5f});
    EXPECT_GT(next.y, next.x + 40) << "the next level button is green";
}

TEST_F(BattleHudLook, TheDefeatShowsItsConsolationAndTheWaysBack) {
    PlayAWhile();
    ResultPopup& popup = OpenResult();
    popup.Draw(false);
    GamePlay::Rewards::RewardResult award;
    award.UpdateReward(CurrencyType::Coin, 17);
    award.UpdateReward(CurrencyType::Crystal, 0);
    popup.DrawRewards(award, GamePlay::GameModes::GameModeType::Level);
    Step(30);
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "battle_defeat.png");

    Engine::GameObject& root = popup.Owner();
    const glm::u8vec4 badge = UiPixel(shot, root, BattleUIContent::RESULT_HEADER_IMAGE, {0.5f, 0.5f});
    EXPECT_GT(badge.x, badge.y + 80) << "a red cross on the badge";
    // Checks the button's own switch, not whether its parents are shown.
    EXPECT_FALSE(popup.NextLevelButton()->Owner().ActiveSelf());
    EXPECT_TRUE(popup.SettingsButton()->Owner().ActiveSelf());
}

} // namespace

namespace {

TEST_F(BattleHudLook, TheReviveOfferCountsItsSecondsInAnEmptyingRingOverTheStoppedBattle) {
    PlayAWhile();
    // The last life lost stops the game; the offer counts in real time over it.
    Project().Resolve<Services::Sequence::IGameplaySequence>().StopGame();
    UIManager().PopupsManager().ShowPopup(PopupTypes::AdsAfterDie);
    // The base type is enough, as only the popup's owner is needed to find its pieces.
    UI::Popups::BasePopup* offer = UIManager().PopupsManager().GetPopup(PopupTypes::AdsAfterDie);
    ASSERT_NE(offer, nullptr);
    // A second and a half: "4" shows, the ring a little less than full.
    Step(static_cast<int>(1.5f / Engine::Time::FIXED_DELTA_TIME));
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "battle_revive_offer.png");

    Engine::GameObject& root = offer->Owner();
    EXPECT_EQ(Engine::UITesting::FindByPath(root, BattleUIContent::OFFER_SECONDS)->GetComponent<Engine::Text>()->Value, "4");
    // The ring is filled clockwise from the top: its right side still lit, its top left just emptied.
    const glm::u8vec4 lit = UiPixel(shot, root, BattleUIContent::OFFER_FILL, {0.97f, 0.5f});
    // On a square ring, {0.97, 0.5} is a quarter of the way round clockwise, and {0.3, 0.97} lies
    // about 23 degrees short of the top, near 0.94 of the turn. The two checks hold only while the
    // fill is between those shares.
    const glm::u8vec4 emptied = UiPixel(shot, root, BattleUIContent::OFFER_FILL, {0.3f, 0.97f});
    EXPECT_GT(lit.x, lit.z + 80) << "the time left is gold";
    EXPECT_LT(Brightness(emptied), Brightness(lit) - 200) << "the time gone is dark";
    const glm::u8vec4 watch = UiPixel(shot, root, BattleUIContent::OFFER_WATCH_BUTTON, {0.1f, 0.5f});
    EXPECT_GT(watch.y, watch.x + 40) << "the watch button is green";
    const glm::u8vec4 close = UiPixel(shot, root, BattleUIContent::OFFER_CLOSE_BUTTON, {0.5f, 0.15f});
    EXPECT_GT(close.x, close.y + 60) << "the close button is red";
}

} // namespace
