// The battle's coordinator in the real battle scene, with the game's advertisements (answered
// through the rewarded placement's listener, as the client answers) and a stand-in for the revive
// offer: the start sequence, death with its one revive offer, the pause popup's way out, the
// cutscene signals, the end door and the teardown.
#include "tests/support/BattleDriver.h"
#include "tests/support/CaseName.h"

#include "Audio/EffectSoundConstants.h"
#include "Audio/ProjectAudio.h"
#include "Content/BattleUIContent.h"
#include "Content/UIContent.h"
#include "GamePlay/Rewards/RewardResult.h"
#include "GamePlay/CutsceneManager.h"
#include "GamePlay/GameModes/Levels/LevelData.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "GamePlay/GameSystem.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "Services/Ads/AdsManager.h"
#include "Services/Ads/RewardedAds.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "Services/Timer/ITimerService.h"
#include "UI/Managers/ProjectCanvas.h"
#include "UI/Popups/BasePopup.h"
#include "UI/Popups/Variables/PausePopup.h"
#include "Installers/ILoadingInitialization.h"
#include "UI/Popups/Variables/Result/ResultPopup.h"
#include "UI/Popups/Variables/AdsAfterDiePopup.h"
#include "UI/Popups/Variables/LoadingPopup.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/Battle/BattleScreen.h"
#include "UI/WindowsConfig.h"

#include "engine/UI/Screen.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using GamePlay::GameModes::GameModeType;
using GamePlay::GameModes::Levels::LevelsManager;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

template <typename T>
Engine::Template Window(const char* name) {
    return Engine::Template{name, [](Engine::GameObject& root) { root.AddComponent<T>(); }};
}

// Which stand-ins the battle finds when it starts.
// Level 1 pays 100 coins for a first win and, lost, 100 / 2 times the share of the way
// made to the end room's centre, 180 ahead on this corridor: past x = 12 that is 3.3, which
// pays 3; past x = 40 it is 11.1, which pays 11.
constexpr const char* DEFEAT_PAST_12 = "Defeat 3";
constexpr const char* DEFEAT_PAST_40 = "Defeat 11";

struct Setting {
    bool BattleScreen = true;
    bool Loading = true;
    bool ReviveOffer = true;
};

class CoordinatedBattle : public ::testing::Test, public TestSupport::BattleDriver {
protected:
    void SetUp() override { Start(Setting{}); }

    void Start(Setting setting) {
        Engine::Screen::SetSize(1920, 1080);
        Engine::Container& project = Installers::ProjectContext::Ensure().Container();
        // What the start-up does: every service set up in its turn (the wallets, the campaign,
        // the sound and the UI root, which survive the switch to the battle and register the
        // windows).
        Canvas = &project.Resolve<UI::Managers::ProjectCanvas>();
        // A window under the offer's type that is no offer, registered before the game's own.
        if (!setting.ReviveOffer) {
            std::vector<UI::Popups::PopupModelData> popups;
            popups.emplace_back(PopupTypes::AdsAfterDie, Window<UI::Popups::BasePopup>("NoOffer"), true);
            Canvas->PopupsService().OnConfigLoaded(std::make_shared<const UI::WindowsConfig>(
                std::vector<UI::Screens::ScreenModelData>{}, popups));
        }
        for (Installers::ILoadingInitialization* service : project.ResolveAll<Installers::ILoadingInitialization>())
            service->Init();
        // An offer left over from an earlier battle.
        Ads().IncreaseCountBattleAds();
        // The campaign as a fresh start has it, level 1 chosen.
        project.Resolve<LevelsManager>().SelectLevel(1);
        if (setting.BattleScreen) Canvas->ScreensManager().ShowScreen(ScreenTypes::Battle, false);
        if (setting.Loading) Canvas->PopupsManager().ShowPopup(PopupTypes::Loading);
        Open();
        System = Engine::GameObject::Find(Content::SceneContent::GAME_SYSTEM)->GetComponent<GamePlay::GameSystem>();
    }

    Services::Ads::AdsManager& Ads() { return Project().Resolve<Services::Ads::AdsManager>(); }
    // The client's answer to a rewarded view that ran to its end.
    void CompleteAdvertisement() {
        Ads().Rewarded().OnShowCompleted(Ads().Rewarded().AdUnitId(), Engine::AdsShowCompletionState::Completed);
    }
    UI::Screens::Battle::BattleScreen* Screen() {
        return dynamic_cast<UI::Screens::Battle::BattleScreen*>(Canvas->ScreensManager().GetScreen(ScreenTypes::Battle));
    }
    // What the open result popups show: header and coins of each, in opening order.
    std::vector<std::string> Results() {
        std::vector<std::string> shown;
        for (UI::Popups::BasePopup* popup : Canvas->PopupsService().CurrentPopups()) {
            if (popup->PopupData().PopupType() != PopupTypes::Result) continue;
            shown.push_back(Label(*popup, Content::BattleUIContent::RESULT_HEADER) + " " +
                            Label(*popup, Content::BattleUIContent::RESULT_COINS));
        }
        return shown;
    }
    static std::string Label(UI::Popups::BasePopup& popup, const char* path) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(popup.Owner(), path);
        return object ? object->GetComponent<Engine::Text>()->Value : "<missing>";
    }
    template <typename T>
    T* Popup(PopupTypes type) {
        return dynamic_cast<T*>(Canvas->PopupsManager().GetPopup(type));
    }
    GamePlay::Entities::Character::Health& Health() { return Hero->CharacterModel()->Health(); }
    LevelsManager& Levels() { return Project().Resolve<LevelsManager>(); }
    int Coins() {
        return Project().Resolve<Services::Currency::CurrencyService>().GetCurrencyByType(Services::Currency::CurrencyType::Coin).Currency();
    }
    // Level 1 as it was before any battle: never won, level 2 closed.
    bool CampaignUntouched() { return Levels().Levels[0].IsFirstWin() && !Levels().Levels[1].IsOpened(); }
    float TimeScale() { return Engine::Time::TimeScale(); }
    // Steps the frames that `seconds` of game time take.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Engine::Time::FIXED_DELTA_TIME + 0.5f)); }
    // Hits the character until it has no life left, letting each hit play out.
    void Kill() {
        for (int i = 0; i < 20 && Health().HealthCount() > 0; ++i) {
            Hero->Damage(1);
            StepSeconds(1.5f);
        }
    }

    UI::Managers::ProjectCanvas* Canvas = nullptr;
    GamePlay::GameSystem* System = nullptr;
};

TEST_F(CoordinatedBattle, TheFirstFrameBuildsTheMapAndFindsTheRoomsAndTheLoadingPopupClosesHalfASecondAfterItsBarIsFull) {
    ASSERT_NE(Corridor, nullptr) << "the coordinator built the map";
    EXPECT_EQ(Manager->BattleScreen(), Screen()) << "and handed it the Battle screen";
    EXPECT_EQ(Ads().CountBattleAds(), 0) << "no revive offer made in this battle";
    Step();
    ASSERT_NE(System->Cutscenes().StartRoom(), nullptr);
    ASSERT_NE(System->Cutscenes().EndRoom(), nullptr);
    EXPECT_EQ(System->Cutscenes().EndRoom(), &Room(7));
    Step();
    ASSERT_NE(Popup<UI::Popups::Variables::LoadingPopup>(PopupTypes::Loading), nullptr);
    EXPECT_FALSE(System->IsStarted());
    StepSeconds(0.4f);
    EXPECT_NE(Popup<UI::Popups::Variables::LoadingPopup>(PopupTypes::Loading), nullptr) << "still waiting";
    StepSeconds(0.2f);
    Step(40);
    EXPECT_EQ(Popup<UI::Popups::Variables::LoadingPopup>(PopupTypes::Loading), nullptr) << "closed after 0.5 s";
    EXPECT_TRUE(System->IsStarted());
}

TEST_F(CoordinatedBattle, TheLoadingPopupWaitStandsStillWhileTheGameIsStopped) {
    Step(2);
    auto& sequence = Project().Resolve<Services::Sequence::IGameplaySequence>();
    sequence.StopGame();
    StepSeconds(2);
    EXPECT_NE(Popup<UI::Popups::Variables::LoadingPopup>(PopupTypes::Loading), nullptr);
    EXPECT_FALSE(System->IsStarted());
    sequence.StartGame();
    StepSeconds(0.6f);
    EXPECT_TRUE(System->IsStarted());
}

TEST_F(CoordinatedBattle, TheFirstDeathOpensTheReviveOfferAndDecliningItShowsTheDefeatWithTheLevelsConsolation) {
    WalkTo(12);
    Kill();
    ASSERT_EQ(Health().HealthCount(), 0);
    EXPECT_EQ(TimeScale(), 0) << "the death stopped the game";
    auto* offer = Popup<UI::Popups::Variables::AdsAfterDiePopup>(PopupTypes::AdsAfterDie);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(Ads().CountBattleAds(), 1);
    EXPECT_TRUE(Results().empty());

    const int coins = Coins();
    offer->CloseTrigger();
    Step();
    EXPECT_EQ(Results(), (std::vector<std::string>{DEFEAT_PAST_12})) << "the levels service paid its consolation";
    EXPECT_EQ(Coins(), coins + 3);
    EXPECT_TRUE(CampaignUntouched()) << "a lost level's own data stay untouched";
    // The offer's handler came off: a late word from it shows nothing more.
    offer->OnAdsPopupClosed.Invoke();
    EXPECT_EQ(Results().size(), 1u);
}

TEST_F(CoordinatedBattle, AWatchedAdvertisementRevivesAndTheNextDeathGoesStraightToTheDefeat) {
    Kill();
    ASSERT_NE(Popup<UI::Popups::Variables::AdsAfterDiePopup>(PopupTypes::AdsAfterDie), nullptr);
    CompleteAdvertisement();
    EXPECT_EQ(Health().HealthCount(), 1) << "one life back";
    EXPECT_TRUE(Results().empty());
    EXPECT_TRUE(RunUntil([&] { return Popup<UI::Popups::Variables::AdsAfterDiePopup>(PopupTypes::AdsAfterDie) == nullptr; }, 1))
        << "the offer closed itself";

    StepSeconds(3);
    ASSERT_TRUE(WalkTo(40)) << "stopped at x = " << Position().x;
    Kill();
    EXPECT_EQ(Ads().CountBattleAds(), 1) << "no second offer";
    EXPECT_EQ(Popup<UI::Popups::Variables::AdsAfterDiePopup>(PopupTypes::AdsAfterDie), nullptr);
    Step();
    EXPECT_EQ(Results(), (std::vector<std::string>{DEFEAT_PAST_40}));
}

struct DeathCase {
    std::string Name;
    Setting Battle;
    GameModeType Mode;
    // Whether the levels service paid a consolation that the result shows.
    bool LevelsTold;
    // The result's header and coins.
    std::string Shown;
};

class CoordinatedDeath : public CoordinatedBattle, public ::testing::WithParamInterface<DeathCase> {
protected:
    // Each case starts its own battle.
    void SetUp() override {}
};

TEST_P(CoordinatedDeath, ShowsTheResultOfItsMode) {
    const DeathCase& death = GetParam();
    Start(death.Battle);
    ASSERT_TRUE(WalkTo(40)) << "stopped at x = " << Position().x;
    Project().Resolve<GamePlay::GameModes::GameMode>().SetGameMode(death.Mode);
    Health().OnDie.Invoke();
    Step();
    EXPECT_EQ(Results(), (std::vector<std::string>{death.Shown}));
    EXPECT_EQ(Levels().GetRewardResult().has_value(), death.LevelsTold);
    EXPECT_TRUE(CampaignUntouched());
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, CoordinatedDeath,
    ::testing::Values(
        DeathCase{"WithoutAnOfferToShowTheResultComesAtOnce", {.ReviveOffer = false}, GameModeType::Level, true, DEFEAT_PAST_40},
        DeathCase{"TheFirstRunsDefeatDrawsNoRewards", {.ReviveOffer = false}, GameModeType::Tutorial, false, "Defeat 0"}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(CoordinatedBattle, TheOfferCountIsReadWhenTheCharacterDies) {
    // The count was reset at the start; a count left by an earlier offer means no new one.
    Ads().IncreaseCountBattleAds();
    ASSERT_TRUE(WalkTo(40)) << "stopped at x = " << Position().x;
    Health().OnDie.Invoke();
    EXPECT_EQ(Popup<UI::Popups::Variables::AdsAfterDiePopup>(PopupTypes::AdsAfterDie), nullptr);
    Step();
    EXPECT_EQ(Results(), (std::vector<std::string>{DEFEAT_PAST_40}));
}

TEST_F(CoordinatedBattle, LeavingACampaignLevelThroughThePausePopupRecordsAndPaysNothing) {
    Canvas->PopupsManager().ShowPopup(PopupTypes::Pause);
    Screen()->OnPauseClicked.Invoke();
    auto* pause = Popup<UI::Popups::Variables::PausePopup>(PopupTypes::Pause);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->OnMainMenu.Count(), 1u) << "the coordinator follows the main-menu choice";
    const int coins = Coins();
    const std::string path = std::string(Content::UIContent::PANEL) + "/" + Content::UIContent::MAIN_MENU_BUTTON;
    ASSERT_TRUE(Engine::UITesting::Click(pause->Owner(), path));
    ASSERT_TRUE(RunUntil([&] { return App.Scenes().ActiveScene().Name() == Content::SceneContent::MAIN_MENU; }));
    EXPECT_TRUE(CampaignUntouched());
    EXPECT_FALSE(Levels().GetRewardResult().has_value());
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(Results().empty());
}

TEST_F(CoordinatedBattle, TheCutsceneSignalsBringTheModelAndThePanelsBackAndAreHarmlessWithoutACutscene) {
    Step(2);
    Hero->ChangeModelActivity(false);
    Screen()->ChangeGamePanelsActivity(false);
    ASSERT_FALSE(Screen()->Joystick()->ActiveSelf());
    System->ActivateSceneObjects();
    EXPECT_TRUE(Screen()->Joystick()->ActiveSelf()) << "the panels are back";
    System->OpenDoor();
    System->CloseDoor();
    Screen()->OnSkipCutscene.Invoke();
    EXPECT_FALSE(System->Cutscenes().IsLevelEnded());
}

TEST_F(CoordinatedBattle, TheEndDoorWinsTheLevelOnceASecondPassDoesNothing) {
    auto& end = dynamic_cast<GamePlay::Map::Rooms::Variables::EndRoom&>(Room(7));
    const int coins = Coins();
    int passes = 0;
    end.OnLevelEnd.Subscribe([&] { ++passes; });
    // The win stops the game, and with it the walk, right at the door.
    ASSERT_FALSE(WalkTo(195));
    EXPECT_EQ(passes, 1) << "stopped at x = " << Position().x;
    EXPECT_EQ(TimeScale(), 0) << "the win stopped the game";
    EXPECT_FALSE(Levels().Levels[0].IsFirstWin());
    EXPECT_TRUE(Levels().Levels[1].IsOpened()) << "the win opened level 2";
    const int paid = Coins();
    EXPECT_EQ(paid, coins + 100) << "level 1's first win pays its 100 coins whole";
    Step();
    EXPECT_EQ(Results(), (std::vector<std::string>{"Victory 100"}));
    EXPECT_FALSE(Project().Resolve<Services::Timer::ITimerService>().Timers().contains("BattleStarsTimer"))
        << "the run's stopwatch was read and removed";

    // Time goes on (as behind a closing result), the character walks back out of the door and
    // through it again.
    Project().Resolve<Services::Sequence::IGameplaySequence>().StartGame();
    Hold({-1, 0});
    for (int i = 0; i < 3000 && Position().x > 183; ++i) Step();
    ASSERT_LT(Position().x, 184);
    WalkTo(195);
    EXPECT_EQ(passes, 2) << "the door was passed again; stopped at x = " << Position().x;
    EXPECT_EQ(Coins(), paid) << "the level was not paid twice";
    EXPECT_EQ(Results().size(), 1u) << "no second result";
    // The end timeline's signal, arriving late, completes nothing either.
    System->CompleteLevel();
    EXPECT_EQ(Coins(), paid);
}

TEST_F(CoordinatedBattle, LeavingTheBattleSceneTakesEveryHandlerOffTheProjectWideObjects) {
    Step(2);
    Canvas->PopupsManager().ShowPopup(PopupTypes::Pause);
    Screen()->OnPauseClicked.Invoke();
    auto* pause = Popup<UI::Popups::Variables::PausePopup>(PopupTypes::Pause);
    ASSERT_NE(pause, nullptr);
    Engine::ObjectRef<UI::Screens::Battle::BattleScreen> screen = Screen();
    const size_t pauseHandlers = screen->OnPauseClicked.Count();
    const size_t skipHandlers = screen->OnSkipCutscene.Count();
    ASSERT_GE(skipHandlers, 1u) << "the cutscene part listens to the skip button";
    ASSERT_EQ(Ads().OnRewardedAdCompleted().Count(), 1u);

    // A looping effect plays on when nothing stops it.
    auto& audio = Project().Resolve<Audio::ProjectAudio>();
    audio.Play(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::FRICTION, glm::vec3(0.0f));
    auto& sources = audio.FindContainer(Audio::AudioGroupType::EffectSounds)->AudioSources;
    ASSERT_TRUE(std::any_of(sources.begin(), sources.end(), [](const auto& source) { return source && !source->Source().Mute; }));

    App.Scenes().LoadScene(Content::SceneContent::MAIN_MENU);
    Step();
    for (const auto& source : sources) {
        if (source) {
            EXPECT_TRUE(source->Source().Mute) << "the battle's effect sounds are silenced";
        }
    }
    // The screen may serve the next battle; this one's handlers are off it.
    if (screen) {
        EXPECT_EQ(screen->OnPauseClicked.Count(), pauseHandlers - 1);
        EXPECT_EQ(screen->OnSkipCutscene.Count(), skipHandlers - 1);
    }
    EXPECT_EQ(Ads().OnRewardedAdCompleted().Count(), 0u);
    EXPECT_EQ(pause->OnMainMenu.Count(), 0u);
}

// Every answer of the advertisement client the rewarded placement hears, while the revive offer
// is open: only a view of this placement watched to its end revives.
struct AdvertisementAnswer {
    std::string Name;
    std::function<void(Services::Ads::RewardedAds&)> Answer;
    bool Revives;
};

class AdvertisementAnswers : public CoordinatedBattle, public ::testing::WithParamInterface<AdvertisementAnswer> {};

TEST_P(AdvertisementAnswers, OnlyAViewWatchedToTheEndRevives) {
    Kill();
    auto* offer = Popup<UI::Popups::Variables::AdsAfterDiePopup>(PopupTypes::AdsAfterDie);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(TimeScale(), 0);
    GetParam().Answer(Ads().Rewarded());
    Step();
    EXPECT_EQ(Health().HealthCount(), GetParam().Revives ? 1 : 0);
    EXPECT_EQ(TimeScale(), GetParam().Revives ? 1 : 0) << "time restarts with the revive only";
    EXPECT_TRUE(Results().empty()) << "the offer decides the defeat, not the client";
}

constexpr const char* REWARDED = "Rewarded_Android";
using Engine::AdsShowCompletionState;

INSTANTIATE_TEST_SUITE_P(
    Answers, AdvertisementAnswers,
    ::testing::Values(
        AdvertisementAnswer{"Completed", [](auto& ads) { ads.OnShowCompleted(REWARDED, AdsShowCompletionState::Completed); }, true},
        AdvertisementAnswer{"Skipped", [](auto& ads) { ads.OnShowCompleted(REWARDED, AdsShowCompletionState::Skipped); }, false},
        AdvertisementAnswer{"EndedUnknown", [](auto& ads) { ads.OnShowCompleted(REWARDED, AdsShowCompletionState::Unknown); }, false},
        AdvertisementAnswer{"AnotherPlacementCompleted",
                            [](auto& ads) { ads.OnShowCompleted("Interstitial_Android", AdsShowCompletionState::Completed); }, false},
        AdvertisementAnswer{"ShowFailed", [](auto& ads) { ads.OnShowFailed(REWARDED, Engine::AdsShowError::NotReady, "none"); }, false},
        AdvertisementAnswer{"ShowStarted", [](auto& ads) { ads.OnShowStarted(REWARDED); }, false},
        AdvertisementAnswer{"ShowClicked", [](auto& ads) { ads.OnShowClicked(REWARDED); }, false},
        AdvertisementAnswer{"Loaded", [](auto& ads) { ads.OnAdLoaded(REWARDED); }, false},
        AdvertisementAnswer{"FailedToLoad", [](auto& ads) { ads.OnAdFailedToLoad(REWARDED, Engine::AdsLoadError::NotInitialized, "none"); }, false}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(CoordinatedBattle, AnAdvertisementCompletedAfterTheOfferLapsedRevivesNobodyBehindTheDefeat) {
    WalkTo(12);
    Kill();
    auto* offer = Popup<UI::Popups::Variables::AdsAfterDiePopup>(PopupTypes::AdsAfterDie);
    ASSERT_NE(offer, nullptr);
    offer->CloseTrigger();
    Step();
    ASSERT_EQ(Results(), (std::vector<std::string>{DEFEAT_PAST_12}));
    CompleteAdvertisement();
    StepSeconds(1);
    EXPECT_EQ(Health().HealthCount(), 0) << "no life behind the result";
    EXPECT_EQ(TimeScale(), 0) << "time stays stopped behind the result";
    EXPECT_EQ(Results().size(), 1u);
    EXPECT_TRUE(Log->Contains("no revive offer open"));
}

TEST_F(CoordinatedBattle, AnAdvertisementCompletedWithoutAnOfferGivesNoLife) {
    Hero->Damage(1);
    StepSeconds(1.5f);
    const int lives = Health().HealthCount();
    ASSERT_LT(lives, Health().MaxHealth());
    CompleteAdvertisement();
    EXPECT_EQ(Health().HealthCount(), lives) << "no offer of this battle was open";
}

TEST_F(CoordinatedBattle, OneCompletionRevivesOnce) {
    Kill();
    ASSERT_NE(Popup<UI::Popups::Variables::AdsAfterDiePopup>(PopupTypes::AdsAfterDie), nullptr);
    CompleteAdvertisement();
    ASSERT_EQ(Health().HealthCount(), 1);
    ASSERT_GT(Health().MaxHealth(), 1);
    CompleteAdvertisement();
    EXPECT_EQ(Health().HealthCount(), 1) << "the offer was used: a second completion gives nothing";
}

class BareBattle : public CoordinatedBattle {
protected:
    void SetUp() override { Start({.BattleScreen = false, .Loading = false}); }
};

TEST_F(BareBattle, WithoutALoadingPopupTheStartEndsWithoutTheHalfSecondWait) {
    ASSERT_NE(Corridor, nullptr);
    EXPECT_EQ(Manager->BattleScreen(), nullptr);
    Step(2);
    EXPECT_TRUE(System->IsStarted());
    EXPECT_NE(System->Cutscenes().EndRoom(), nullptr);
    EXPECT_TRUE(Log->Contains("No Battle screen is shown"));
}

} // namespace
