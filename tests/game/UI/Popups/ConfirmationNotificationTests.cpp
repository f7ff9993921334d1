/*
 * Exercises two popups inside a simulated UI world: one hands out a yes/no answer through an
 * awaitable, the other words a currency shortfall. A test shows the popup through the popups
 * service, fetches the live instance back by type, draws it and reads the labels found by path.
 * Labels are compared by localization table and entry, so no translated text is involved. Clicks
 * act at once, while a close needs World.Run to move time on before the popup is gone.
 */
#include "game/UI/UIWorld.h"

#include "UI/Popups/Variables/ConfirmationPopup.h"
#include "UI/Popups/Variables/NotificationPopup.h"

#include "engine/Localization/LocalizedText.h"
#include "engine/Tasks/Task.h"

#include <gtest/gtest.h>

using namespace UITests;
using Services::Currency::CurrencyType;
using UI::Popups::PopupTypes;
using UI::Popups::Variables::ConfirmationPopup;
using UI::Popups::Variables::NotificationPopup;

namespace {

// The path has to lead to an object that carries a LocalizedText. The result refers into that
// component, so it is good only while the popup lives.
const Engine::LocalizedString& Shown(Engine::GameObject& popup, const char* path) {
    return Engine::UITesting::FindByPath(popup, path)->GetComponent<Engine::LocalizedText>()->String();
}

// Both parameters are references held by the coroutine, so popup and answer must outlive the wait.
// An empty answer means "not answered yet", which false could not express.
Engine::Task<> Ask(ConfirmationPopup& popup, std::optional<bool>& answer) { answer = co_await popup.WaitForResponse(); }

class ConfirmationPopupTest : public ::testing::Test {
protected:
    ConfirmationPopup& Open() {
        World.Popups().ShowPopup(PopupTypes::Confirmation);
        auto* popup = dynamic_cast<ConfirmationPopup*>(World.Popups().GetNewestPopup(PopupTypes::Confirmation));
        EXPECT_NE(popup, nullptr);
        World.Frame();
        return *popup;
    }

    // Declared before World, so it is built first and destroyed last and captures logging from the
    // world's whole life.
    Engine::ScopedLogCapture Log;
    UIWorld World;
};

TEST_F(ConfirmationPopupTest, YesThenNoAnswersYesAndClosesOnce) {
    ConfirmationPopup& popup = Open();
    popup.Draw("AreYouSure", "EnableAndSave");
    EXPECT_EQ(Shown(popup.Owner(), "Panel/Header").Entry, "AreYouSure");
    EXPECT_EQ(Shown(popup.Owner(), "Panel/Text").Table, "GoogleSheet");
    std::optional<bool> answer;
    Engine::Task<> opener = Ask(popup, answer);
    EXPECT_FALSE(answer);

    ASSERT_TRUE(Engine::UITesting::Click(popup.Owner(), "Panel/YesButton"));
    // This press reaches a popup that is already closing: its sound still plays, but the answer
    // stays the one Yes gave.
    ASSERT_TRUE(Engine::UITesting::Click(popup.Owner(), "Panel/NoButton"));
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(opener.IsCompleted());
    EXPECT_EQ(World.Audio.Played, (std::vector<std::string>{"UiSounds/Button", "UiSounds/CloseButton"}));

    // Answers given already come back at once.
    std::optional<bool> later;
    Ask(popup, later);
    EXPECT_EQ(later, true);

    // Two popups of the type are now open. Had the No press started a close of its own, both would
    // be gone after the run and the count would be 0, not 1.
    World.Popups().ShowPopup(PopupTypes::Confirmation); // a second question meanwhile
    World.Run(0.6f);
    EXPECT_EQ(World.Popups().CurrentPopups().size(), 1u);
}

TEST_F(ConfirmationPopupTest, NoAnswersFalse) {
    ConfirmationPopup& popup = Open();
    std::optional<bool> answer;
    // The returned task is dropped while it still waits, yet the coroutine goes on and writes
    // answer when the button is clicked.
    Ask(popup, answer);
    ASSERT_TRUE(Engine::UITesting::Click(popup.Owner(), "Panel/NoButton"));
    EXPECT_EQ(answer, false);
    World.Run(0.6f);
    EXPECT_TRUE(World.Popups().CurrentPopups().empty());
}

struct NotificationCase {
    CurrencyType Type;
    int Value;
    std::string Header;
    std::string Text;
    // False when the text is expected to carry no "amount" variable at all, which is not the same
    // as an amount of 0.
    bool HasAmount;
};

class NotificationPopupTest : public ::testing::TestWithParam<NotificationCase> {};

TEST_P(NotificationPopupTest, WordsTheShortfallByCurrency) {
    UIWorld world;
    world.Popups().ShowPopup(PopupTypes::Notification);
    auto* popup = dynamic_cast<NotificationPopup*>(world.Popups().GetPopup(PopupTypes::Notification));
    ASSERT_NE(popup, nullptr);
    const NotificationCase& c = GetParam();
    popup->Draw("GivenHeader", "GivenText", c.Type, c.Value);

    EXPECT_EQ(Shown(popup->Owner(), "Panel/Header").Table, "SmartStringsTable");
    EXPECT_EQ(Shown(popup->Owner(), "Panel/Header").Entry, c.Header);
    const Engine::LocalizedString& text = Shown(popup->Owner(), "Panel/Text");
    EXPECT_EQ(text.Entry, c.Text);
    const Engine::LocalizedValue* amount = text.Variables.Find("amount");
    // Presence is settled first, so the value is read only in the cases that have one.
    ASSERT_EQ(amount != nullptr, c.HasAmount);
    if (amount) {
        EXPECT_EQ(std::get<int>(*amount), c.Value);
    }
}

// The last row is a currency without wording of its own: the header and text given to Draw come
// through unchanged, with the amount 5 still attached. Headers double as test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Currencies, NotificationPopupTest,
    ::testing::Values(NotificationCase{CurrencyType::Coin, 0, "NotEnoughCoins", "YouAreMissingCoins", false},
                      NotificationCase{CurrencyType::Crystal, 12, "NotEnoughCrystals", "YouAreMissingCrystals", true},
                      NotificationCase{CurrencyType::Star, 1, "NotEnoughStars", "YouAreMissingStars", true},
                      NotificationCase{static_cast<CurrencyType>(7), 5, "GivenHeader", "GivenText", true}),
    [](const auto& info) { return info.param.Header; });

} // namespace
