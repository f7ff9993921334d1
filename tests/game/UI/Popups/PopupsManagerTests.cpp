/*
 * Pins down how the popups service shows, hides and closes popups, dims the screen behind them and
 * reports faults. Test popups are registered through the same config call that takes shipped ones,
 * and the service's two events fill the Showed and Hidden lists. Hiding goes by type, not by
 * instance, and takes the oldest open popup of that type; several tests turn on this. A click only
 * starts an animated close, and World.Run then carries it to its end. Popups are held through
 * ObjectRef, which turns false once the object is gone and so can be asked after destruction.
 */
#include "game/UI/UIWorld.h"

#include "UI/Popups/PopupsManager.h"
#include "UI/Popups/Variables/NotificationPopup.h"

#include "engine/Core/Log.h"

#include <gtest/gtest.h>

using namespace UITests;
using Content::UIContent;
using UI::Popups::PopupTypes;

namespace {

// The shipped registration without the types the tests register themselves, so that the test
// rows are the ones used whatever popups the game ships.
UIContent::UIData ContentWithoutTestRows() {
    UIContent::UIData data = UIContent::Load();
    // Register adds Result and Settings again, and setting up a type twice is refused with an
    // error, so the shipped rows have to go first.
    std::erase_if(data.Popups, [](const UIContent::PopupRow& row) {
        return row.Type == PopupTypes::Pause || row.Type == PopupTypes::Result || row.Type == PopupTypes::Settings;
    });
    return data;
}

class PopupsManagerTest : public ::testing::Test {
protected:
    PopupsManagerTest() {
        Popups().OnPopupShowed.Subscribe([this](PopupTypes type) { Showed.push_back(type); });
        Popups().OnPopupHidden.Subscribe([this](PopupTypes type) { Hidden.push_back(type); });
    }

    // Test rows beside the content's: ChestReward and Result dim the screen, Settings does not; the
    // clip lengths are the first clips of their animators.
    void Register(std::optional<float> clipSeconds = 0.35f) {
        // A missing clip length builds a popup without an animator, whose close has nothing to
        // wait for and ends inside the click. Only ChestReward takes the length passed in, so the
        // timing tests use that type.
        auto config = std::make_shared<const UI::WindowsConfig>(
            std::vector<UI::Screens::ScreenModelData>{},
            std::vector<UI::Popups::PopupModelData>{
                {PopupTypes::ChestReward, PopupTemplate("ChestRewardPopup", clipSeconds), true},
                {PopupTypes::Result, PopupTemplate("ResultPopup", std::nullopt), true},
                {PopupTypes::Settings, PopupTemplate("SettingsPopup", std::nullopt), false}});
        Popups().OnConfigLoaded(config);
    }

    UI::Popups::PopupsManager& Popups() { return World.Popups(); }
    // Null when no popup of the type is open or when the newest one is not a TestPopup.
    TestPopup* Newest(PopupTypes type) { return dynamic_cast<TestPopup*>(Popups().GetNewestPopup(type)); }
    bool FaderOn() { return World.Fader()->ActiveSelf(); }

    Engine::ScopedLogCapture Log;
    UIWorld World{ContentWithoutTestRows()};
    std::vector<PopupTypes> Showed;
    std::vector<PopupTypes> Hidden;
};

TEST_F(PopupsManagerTest, ClosingTheSecondOfTwoPopupsOfATypeHidesTheFirst) {
    Popups().ShowPopup(PopupTypes::Notification);
    Popups().ShowPopup(PopupTypes::Notification);
    std::vector<UI::Popups::BasePopup*> open = Popups().CurrentPopups();
    ASSERT_EQ(open.size(), 2u);
    Engine::ObjectRef<UI::Popups::BasePopup> first = open[0];
    Engine::ObjectRef<UI::Popups::BasePopup> second = open[1];
    // GetPopup gives the oldest popup of a type, GetNewestPopup the latest; the list keeps the
    // order of showing.
    EXPECT_EQ(Popups().GetPopup(PopupTypes::Notification), first.Get());
    EXPECT_EQ(Showed, (std::vector{PopupTypes::Notification, PopupTypes::Notification}));
    World.Frame();

    // Both sit at the same place; the newer one is on top and takes the press.
    ASSERT_TRUE(Engine::UITesting::Click(second->Owner(), "Panel/OkButton"));
    World.Run(0.6f);
    // The click was on the second popup, but its close ended in a hide by type, which removed the
    // first.
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(Popups().CurrentPopups(), std::vector<UI::Popups::BasePopup*>{second.Get()});
    EXPECT_EQ(Hidden, std::vector{PopupTypes::Notification});

    // Its close is over, so it can close again, this time itself.
    ASSERT_TRUE(Engine::UITesting::Click(second->Owner(), "Panel/OkButton"));
    World.Run(0.6f);
    EXPECT_FALSE(second);
    EXPECT_TRUE(Popups().CurrentPopups().empty());
    EXPECT_FALSE(FaderOn());
}

TEST_F(PopupsManagerTest, PopupWithoutAnimatorIsHiddenInsideTheClose) {
    Register();
    Popups().ShowPopup(PopupTypes::Result);
    Engine::ObjectRef<TestPopup> popup = Newest(PopupTypes::Result);
    ASSERT_TRUE(popup);
    World.Frame();
    ASSERT_TRUE(Engine::UITesting::Click(popup->Owner(), "CloseButton"));
    // No time has passed since the click: the service has already let go of the popup and raised
    // the event. The object itself is only marked for destruction and disappears with the next
    // frame.
    EXPECT_EQ(Popups().GetPopup(PopupTypes::Result), nullptr);
    EXPECT_EQ(Hidden, std::vector{PopupTypes::Result});
    EXPECT_EQ(World.Audio.Played, std::vector<std::string>{"UiSounds/CloseButton"});
    EXPECT_TRUE(popup->Owner().IsDestroyRequested());
    World.Frame();
    EXPECT_FALSE(popup);
}

// The close waits twice the first clip in real time, so a stopped game closes popups too.
class PopupCloseTimingTest : public PopupsManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(PopupCloseTimingTest, ClipOf035IsRemoved07AfterTheClick) {
    Register(0.35f);
    // With scale 0 game time stands still while World.Run still moves real time, so both cases
    // must give the same result.
    Engine::Time::SetTimeScale(GetParam());
    Popups().ShowPopup(PopupTypes::ChestReward);
    Engine::ObjectRef<TestPopup> popup = Newest(PopupTypes::ChestReward);
    World.Frame();
    ASSERT_TRUE(Engine::UITesting::Click(popup->Owner(), "CloseButton"));
    EXPECT_TRUE(popup->IsClosing());
    // The close is due at 2 x 0.35 = 0.70 seconds. A run of 0.66 stops just short of it, and 0.08
    // more reaches 0.74, just past it.
    World.Run(0.66f);
    ASSERT_TRUE(popup);
    // A closing popup stays registered as open until its wait is over.
    EXPECT_EQ(Popups().GetPopup(PopupTypes::ChestReward), popup.Get());
    World.Run(0.08f);
    EXPECT_FALSE(popup);
    EXPECT_EQ(Hidden, std::vector{PopupTypes::ChestReward});
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PopupCloseTimingTest, ::testing::Values(1.0f, 0.0f),
                         [](const auto& info) { return info.param == 0 ? "Stopped" : "Running"; });

TEST_F(PopupsManagerTest, SecondCloseOfAClosingPopupIsIgnored) {
    Register(0.35f);
    Popups().ShowPopup(PopupTypes::ChestReward);
    Popups().ShowPopup(PopupTypes::ChestReward);
    Engine::ObjectRef<TestPopup> older = dynamic_cast<TestPopup*>(Popups().GetPopup(PopupTypes::ChestReward));
    Engine::ObjectRef<TestPopup> newer = Newest(PopupTypes::ChestReward);
    older->CloseTrigger();
    World.Run(0.3f);
    // The first close ends at 0.7 seconds. Were this one accepted, it would end at 0.3 + 0.7 =
    // 1.0, inside the run below, and its hide by type would take the newer popup.
    older->CloseTrigger();
    World.Run(1.0f);
    EXPECT_FALSE(older);
    EXPECT_TRUE(newer);
    EXPECT_EQ(Hidden.size(), 1u);
}

TEST_F(PopupsManagerTest, FaderFollowsTheOpenPopupsThatAskForIt) {
    Register();
    EXPECT_FALSE(FaderOn());
    Popups().ShowPopup(PopupTypes::Result);   // dims
    Popups().ShowPopup(PopupTypes::Settings); // does not
    // Settings was shown last and does not dim, yet the fader stays on because Result is still
    // open beneath it.
    EXPECT_TRUE(FaderOn());
    TestPopup* settings = Newest(PopupTypes::Settings);

    // The dimming popup leaves: the fader goes and the remaining popup is not shown again.
    Popups().HidePopup(PopupTypes::Result);
    EXPECT_FALSE(FaderOn());
    EXPECT_EQ(settings->Shown, 1);

    // A popup closing over a dimming one shows that one again.
    Popups().ShowPopup(PopupTypes::Result);
    TestPopup* result = Newest(PopupTypes::Result);
    Popups().HidePopup(PopupTypes::Settings);
    EXPECT_TRUE(FaderOn());
    // One showing came from its own opening, the second from Settings leaving.
    EXPECT_EQ(result->Shown, 2);
    Popups().HidePopup(PopupTypes::Result);
    EXPECT_FALSE(FaderOn());
}

TEST_F(PopupsManagerTest, APopupThatDoesNotAskForTheFaderLeavesTheScreenUndimmed) {
    Register();
    Popups().ShowPopup(PopupTypes::Settings);
    ASSERT_NE(Popups().GetPopup(PopupTypes::Settings), nullptr);
    EXPECT_FALSE(FaderOn());
    // With two open, hiding one leaves the other behind, and that remaining popup must not bring
    // the fader on either.
    Popups().ShowPopup(PopupTypes::Settings);
    Popups().HidePopup(PopupTypes::Settings);
    EXPECT_FALSE(FaderOn());
}

TEST_F(PopupsManagerTest, FaultsAreLoggedAndChangeNothing) {
    Register();
    Popups().ShowPopup(PopupTypes::Result);
    // ChestReward is registered but not open, so the hide fails without an event and leaves Result
    // alone.
    Popups().HidePopup(PopupTypes::ChestReward);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "There is no popup by type: ChestReward active now!"));
    EXPECT_TRUE(Hidden.empty());
    EXPECT_EQ(Popups().CurrentPopups().size(), 1u);

    // A type without a registered row: nothing is created and no shown event is raised.
    Popups().ShowPopup(PopupTypes::Restart);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "Not filled page by type: Restart"));
    EXPECT_EQ(Showed, std::vector{PopupTypes::Result});

    Register();
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "There is already setup up ChestReward cant fill it twice!"));

    // This template's build function adds no components, so the object it makes has no BasePopup.
    // It must not join the open popups, and the count stays at 1 for Result.
    auto plain = std::make_shared<const UI::WindowsConfig>(
        std::vector<UI::Screens::ScreenModelData>{},
        std::vector<UI::Popups::PopupModelData>{
            {PopupTypes::Account, Engine::Template{"Plain", [](Engine::GameObject&) {}}, true}});
    Popups().OnConfigLoaded(plain);
    Popups().ShowPopup(PopupTypes::Account);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "There is no BasePopup attached to : Plain of type Account"));
    EXPECT_EQ(Popups().CurrentPopups().size(), 1u);
}

TEST_F(PopupsManagerTest, CloseOfAPopupRemovedMeanwhileHidesNoOther) {
    Register(0.35f);
    Popups().ShowPopup(PopupTypes::ChestReward);
    Newest(PopupTypes::ChestReward)->CloseTrigger();
    World.Run(0.4f); // into the second wait
    // Clearing everything raises no hidden event, and it cancels the close that is still waiting.
    Popups().HideAllPopups();
    EXPECT_TRUE(Hidden.empty());
    World.Frame();
    Popups().ShowPopup(PopupTypes::ChestReward);
    Engine::ObjectRef<TestPopup> fresh = Newest(PopupTypes::ChestReward);
    // Long enough for the old close to have reached its end. Had it survived, its hide by type
    // would have removed the fresh popup.
    World.Run(1.0f);
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "Popup hide exception: The operation was canceled."));
    // A late hide would have found nothing or hit the wrong popup; the cancelled close makes no
    // such call.
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, "There is no popup by type"));
}

TEST_F(PopupsManagerTest, ShowingPlaysTheOpeningAndRebindsTheCloseButton) {
    Register(0.35f);
    Popups().ShowPopup(PopupTypes::ChestReward);
    TestPopup* popup = Newest(PopupTypes::ChestReward);
    auto* animator = popup->Owner().GetComponent<Engine::Animator>();
    // The opening starts at once, so the popup is never drawn at rest before it.
    EXPECT_EQ(animator->CurrentState(), "PopupOn");
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "ChestRewardPopup popup showed"));
    auto* close = Engine::UITesting::FindByPath(popup->Owner(), "CloseButton")->GetComponent<Engine::Button>();
    EXPECT_EQ(close->OnClick.Count(), 2u);
    popup->Show();
    // A second Show has to replace the handlers, not add to them; otherwise one click would run
    // them repeatedly.
    EXPECT_EQ(close->OnClick.Count(), 2u);
}

} // namespace
