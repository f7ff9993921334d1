// Boots the real game headless through its real start-up, as a player launching it would.
#include "support/PastFirstRun.h"
#include "Audio/ProjectAudio.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"
#include "GameRuntime.h"
#include "Installers/ILoadingInitialization.h"
#include "Installers/ProjectContext.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "Services/Ads/AdsManager.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/GraphicsManager.h"
#include "Services/Localization/LocalizationManager.h"
#include "Services/Timer/TimerService.h"
#include "UI/Managers/Components/Orientation/CameraTiltManager.h"
#include "UI/Managers/ProjectCanvas.h"
#include "Tutorial/TutorialManager.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/Variables/LoadingPopup.h"
#include "UI/Popups/Variables/NotificationPopup.h"
#include "UI/Screens/Intro/IntroScreen.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Physics.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The start-up services by the name of their class, to read their order.
struct ServiceKind {
    // The label NameOf returns, which the order test compares with its expected list.
    std::string Name;
    // Hides the service type behind a common signature, so that kinds of different classes fit in
    // one vector.
    std::function<bool(Installers::ILoadingInitialization*)> Is;
};

// The cast happens at run time on the interface pointer, so a class derived from T matches as
// well, and a service of another type gives null and therefore false.
template <typename T>
ServiceKind Kind(std::string name) {
    return {std::move(name), [](Installers::ILoadingInitialization* service) { return dynamic_cast<T*>(service) != nullptr; }};
}

// The table is searched from the top and the first match wins, so if one listed class derived from
// another, the derived one would have to stand first.
std::string NameOf(Installers::ILoadingInitialization* service) {
    // Built on the first call and kept for later ones. A service added to the start-up needs an
    // entry here as well as a place in the expected order and in the progress count below.
    static const std::vector<ServiceKind> KINDS{
        Kind<Services::Currency::CurrencyService>("CurrencyService"),
        Kind<Services::GraphicsManager>("GraphicsManager"),
        Kind<Services::Localization::LocalizationManager>("LocalizationManager"),
        Kind<UI::Managers::Components::Orientation::CameraTiltManager>("CameraTiltManager"),
        Kind<GamePlay::Entities::Character::Spell::Data::SpellsDataService>("SpellsDataService"),
        Kind<GamePlay::Map::Environment::Data::EnvironmentDataService>("EnvironmentDataService"),
        Kind<Services::Timer::TimerService>("TimerService"),
        Kind<GamePlay::GameModes::Levels::LevelsManager>("LevelsManager"),
        Kind<GamePlay::GameModes::Endless::EndlessManager>("EndlessManager"),
        Kind<Services::Ads::AdsManager>("AdsManager"),
        Kind<Audio::ProjectAudio>("ProjectAudio"),
        Kind<UI::Managers::ProjectCanvas>("ProjectCanvas"),
        Kind<Tutorial::TutorialManager>("TutorialManager"),
    };
    for (const ServiceKind& kind : KINDS) {
        if (kind.Is(service)) return kind.Name;
    }
    // An unlisted service still takes a place in the result, so the order test fails on it instead
    // of passing over it.
    return "another service";
}

// A fixed simulated step, independent of the real clock: the default ten seconds of RunUntil come
// to about 600 ticks.
constexpr float FRAME = 1.0f / 60.0f;

// Each test gets a fresh fixture, so the game is built anew for every case. Building it does not
// start it: a test that needs the menu calls Game.Start() and then ticks the application until the
// scene is active.
class StartUpScenario : public ::testing::Test {
protected:
    void SetUp() override { Engine::Screen::SetSize(1920, 1080); }

    // Steps frames until `done` or the time runs out.
    template <typename Predicate>
    bool RunUntil(Predicate done, float seconds = 10) {
        // The condition is tested before each tick, so one that already holds costs no frame and
        // leaves the game where it was.
        for (float t = 0; t < seconds; t += FRAME) {
            if (done()) return true;
            App.Tick(FRAME);
        }
        // The last tick of the loop may have met the condition, so it is tested once more before
        // giving up.
        return done();
    }

    // Resolved again at each call rather than kept. The tests use it only after Game.Start().
    UI::Managers::IUIManager& UIManager() {
        return Installers::ProjectContext::Instance()->Container().Resolve<UI::Managers::IUIManager>();
    }

    // Members are built from top to bottom and destroyed in reverse. The sandbox and the log
    // capture are therefore in place before the application and the game exist, and the game,
    // which holds a reference to App, goes before App does. Keep this order.
    Engine::ScopedPlatformSandbox Sandbox;
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    GameRuntime Game{App, false};
};

// The bar's reported values are gathered while the game boots and compared as one sequence at the
// end, so a skipped, repeated or reordered step shows up as well as a wrong value.
TEST_F(StartUpScenario, IntroBarAdvancesPerServiceThenTheMenuLoadsAndTheLoadingPopupCloses) {
    Game.Start();
    auto* intro = Engine::GameObject::Find("IntroScreen")->GetComponentInChildren<UI::Screens::Intro::IntroScreen>();
    ASSERT_NE(intro, nullptr);
    std::vector<float> bar;
    bool loadingOpenWhenLoadBegan = false;
    // Subscribed before the first tick, so that the opening 0 is caught too.
    intro->OnProgressRequested.Subscribe([&](float value) { bar.push_back(value); });

    Engine::GameObject* fill = Engine::UITesting::FindByPath(intro->Owner(), "SafeArea/ProgressBar/Fill");
    ASSERT_NE(fill, nullptr);
    // About 18 frames, enough for the drawn bar to have left zero while the start-up is still
    // going on.
    App.TickFor(0.3f, FRAME);
    const float early = fill->GetComponent<Engine::Image>()->FillAmount;
    EXPECT_GT(early, 0.0f);
    // Waits for the log line and not for the active scene, because the intro's fill image is read
    // once more just below.
    ASSERT_TRUE(RunUntil([&] { return Log->Contains(Engine::LogLevel::Info, "MainMenu scene loaded"); }));
    EXPECT_GT(fill->GetComponent<Engine::Image>()->FillAmount, early);
    // Taken at this moment and checked later, since the popup closes again once the menu is up.
    loadingOpenWhenLoadBegan = UIManager().PopupsManager().GetPopup(UI::Popups::PopupTypes::Loading) != nullptr;

    // The services built so far, one per frame: wallets, graphics, language, camera tilt, spells,
    // themes, timer, campaign levels, endless runs, advertisements, sound, UI root, tutorial.
    const int services = 13;
    std::vector<float> expected{0, 0.05f, 0.05f};
    // The services share the stretch from 0.1 to 0.8 equally: with 13 of them the first ends at
    // about 0.154, the second at about 0.208 and the last at 0.8. Together with the three values
    // before and the two after, 18 reports are expected.
    for (int i = 0; i < services; ++i) expected.push_back(0.1f + (i + 1) * 0.7f / services);
    expected.push_back(0.9f);
    expected.push_back(1.0f);
    // Stops the test on a different count, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(bar.size(), expected.size());
    for (size_t i = 0; i < bar.size(); ++i) EXPECT_NEAR(bar[i], expected[i], 1e-5f) << "bar value " << i;
    EXPECT_TRUE(loadingOpenWhenLoadBegan);

    ASSERT_TRUE(RunUntil([&] { return App.Scenes().ActiveScene().Name() == "MainMenu"; }));
    EXPECT_NE(Engine::GameObject::Find("MenuSystem"), nullptr);
    // The menu closes the popup after setting it full and waiting 0.2 s, then its close animation.
    EXPECT_TRUE(RunUntil([&] { return UIManager().PopupsManager().GetPopup(UI::Popups::PopupTypes::Loading) == nullptr; }, 3));
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, "Start-up of a service"));
}

// The list comes from the container's ResolveAll and is compared whole, so a missing, additional
// or swapped service fails the test.
TEST_F(StartUpScenario, TheServicesStartInTheirBindingOrderEndlessRunsAndAdvertisementsAfterTheCampaignBeforeTheSound) {
    Game.Start();
    ASSERT_TRUE(RunUntil([&] { return App.Scenes().ActiveScene().Name() == "MainMenu"; }));
    std::vector<std::string> order;
    for (Installers::ILoadingInitialization* service :
         Installers::ProjectContext::Instance()->Container().ResolveAll<Installers::ILoadingInitialization>())
        order.push_back(NameOf(service));
    EXPECT_EQ(order, (std::vector<std::string>{"CurrencyService", "GraphicsManager", "LocalizationManager",
                                               "CameraTiltManager", "SpellsDataService", "EnvironmentDataService",
                                               "TimerService", "LevelsManager",
                                               "EndlessManager", "AdsManager", "ProjectAudio", "ProjectCanvas",
                                               "TutorialManager"}));
}

// The wallet receives 3 crystals and is asked for 10, so the message has to name the 7 that are
// lacking. The number holds only if the wallet starts empty.
TEST_F(StartUpScenario, RefusedSpendOpensTheNotificationWithTheShortfallAndOkClosesIt) {
    Game.Start();
    ASSERT_TRUE(RunUntil([&] { return App.Scenes().ActiveScene().Name() == "MainMenu"; }));
    ASSERT_TRUE(RunUntil([&] { return UIManager().PopupsManager().GetPopup(UI::Popups::PopupTypes::Loading) == nullptr; }, 3));

    auto& currency = Installers::ProjectContext::Instance()->Container().Resolve<Services::Currency::CurrencyService>();
    currency.GetCurrencyByType(Services::Currency::CurrencyType::Crystal).EarnCurrency(3);
    EXPECT_FALSE(currency.GetCurrencyByType(Services::Currency::CurrencyType::Crystal).SpendCurrency(10));

    // The refused spend itself opens the popup: no frame passes between the two. The cast also
    // gives null if the popup is of another class.
    auto* popup = dynamic_cast<UI::Popups::Variables::NotificationPopup*>(
        UIManager().PopupsManager().GetPopup(UI::Popups::PopupTypes::Notification));
    ASSERT_NE(popup, nullptr);
    App.Tick(FRAME);
    Engine::GameObject* body = Engine::UITesting::FindByPath(popup->Owner(), "Panel/Text");
    ASSERT_NE(body, nullptr);
    const std::string& shown = body->GetComponent<Engine::Text>()->Value;
    // Only the amount and the currency's name are looked for, so the rest of the sentence may
    // change freely.
    EXPECT_NE(shown.find("7"), std::string::npos) << shown;
    EXPECT_NE(shown.find("crystal"), std::string::npos) << shown;
    ASSERT_TRUE(Engine::UITesting::Click(popup->Owner(), "Panel/OkButton"));
    // The popup may take some frames to go after the click, hence the wait of up to two seconds.
    EXPECT_TRUE(RunUntil([&] { return UIManager().PopupsManager().GetPopup(UI::Popups::PopupTypes::Notification) == nullptr; }, 2));
}

// Neither Game.Start() nor a tick comes first, so the layers have to be there once the fixture's
// members are built.
TEST_F(StartUpScenario, TheGameInstallsItsPhysicsLayersBeforeAnyScene) {
    using Engine::Physics;
    int immortal = Physics::NameToLayer("ImmortalityCharacter");
    // Stops here on a negative result, since the number is used as a layer index below.
    ASSERT_GE(immortal, 0);
    EXPECT_GE(Physics::NameToLayer("Wall"), 0);
    EXPECT_GE(Physics::NameToLayer("SafeZone"), 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(immortal, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(immortal, 9));
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, "Physics content"));
}

} // namespace
