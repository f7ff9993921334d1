/*
 * Checks the menu scene's component, which on start looks up the open Loading popup, fills its
 * bar, waits 0.2 s of game time and then closes it. Popups are recorded by a test UI manager,
 * while frames are stepped by hand through a real application. The other cases leave the popup
 * alone: none open, one of another class, or a menu destroyed during the wait.
 */
#include "Services/MenuSystem.h"

#include "game/Services/RecordingUIManager.h"
#include "game/UI/UIWorld.h"

#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tween/TweenSystem.h"
#include "support/JoinedSystem.h"

#include <gtest/gtest.h>

namespace {

using UI::Popups::PopupTypes;

constexpr float FRAME = 1.0f / 60.0f;

class MenuSystemTest : public ::testing::Test {
protected:
    // The time scale is global, so a test that slows it must not pass that on to the next one.
    ~MenuSystemTest() override { Engine::Time::SetTimeScale(1); }

    // The menu scene's component, started on the next frame.
    Services::MenuSystem& StartMenu() {
        auto& menu = Engine::GameObject::Create("MenuSystem").AddComponent<Services::MenuSystem>();
        // The UI manager has to be set before the next tick, when the component starts and asks
        // for the popup.
        menu.Construct(Ui);
        return menu;
    }

    void ExpectPopupsUntouched() {
        EXPECT_TRUE(Ui.Popups.Shown.empty());
        EXPECT_TRUE(Ui.Popups.Hidden.empty());
        EXPECT_EQ(Ui.Popups.HideAllCalls, 0);
    }

    ServiceTests::RecordingUIManager Ui;
    Engine::Application App;
    TestSupport::Joined<Engine::TweenSystem> Tweens{App};
};

TEST_F(MenuSystemTest, FillsTheOpenLoadingBarWaitsAFifthOfASecondOfGameTimeAndClosesIt) {
    Ui.Popups.ShowPopup(PopupTypes::Loading);
    // Forgets the test's own ShowPopup, so that Shown holds just what the menu asks for.
    Ui.Popups.Shown.clear();
    UI::Popups::Variables::LoadingPopup* loading = Ui.Popups.Loading();
    // Half speed: the wait is game time, so it lasts 0.4 s of frames.
    Engine::Time::SetTimeScale(0.5f);
    StartMenu();
    // 0.38 s of frames at half speed is 0.19 s of game time, just short of 0.2; the 0.06 s that
    // follow bring it to 0.22.
    App.TickFor(0.38f, FRAME);
    EXPECT_FALSE(loading->IsClosing());
    App.TickFor(0.06f, FRAME);
    EXPECT_TRUE(loading->IsClosing());

    // The close plays its animation, then asks the popup service to hide the Loading popup.
    App.TickFor(1.0f, FRAME);
    EXPECT_EQ(Ui.Popups.Hidden, std::vector<PopupTypes>{PopupTypes::Loading});
    EXPECT_FLOAT_EQ(Ui.Popups.LoadingBar(), 1.0f);
    EXPECT_TRUE(Ui.Popups.Shown.empty());
}

TEST_F(MenuSystemTest, WithoutAnOpenLoadingPopupNothingIsTouched) {
    StartMenu();
    App.TickFor(1.0f, FRAME);
    // The popup is looked up once, at the start, and not again in each frame.
    EXPECT_EQ(Ui.Popups.Queries, 1);
    ExpectPopupsUntouched();
}

TEST_F(MenuSystemTest, APopupOfTheLoadingTypeThatIsNoLoadingPopupIsLeftOpen) {
    auto& other = Engine::GameObject::Create("Other").AddComponent<UITests::TestPopup>();
    // GetPopup returns this one for the Loading type, so matching the type alone is not enough:
    // the class has to fit too.
    Ui.Popups.Open(other, PopupTypes::Loading);
    StartMenu();
    App.TickFor(1.0f, FRAME);
    EXPECT_FALSE(other.IsClosing());
    ExpectPopupsUntouched();
}

TEST_F(MenuSystemTest, AMenuDestroyedBeforeTheDelayLeavesThePopupOpen) {
    Ui.Popups.ShowPopup(PopupTypes::Loading);
    Ui.Popups.Shown.clear();
    Services::MenuSystem& menu = StartMenu();
    App.TickFor(0.1f, FRAME);
    Engine::GameObject::Destroy(menu.Owner());
    App.TickFor(1.0f, FRAME);
    EXPECT_FALSE(Ui.Popups.Loading()->IsClosing());
    ExpectPopupsUntouched();
}

} // namespace
