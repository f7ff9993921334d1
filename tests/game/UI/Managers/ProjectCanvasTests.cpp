/*
 * Follows a refused purchase from the currency service to the player: the spend fails, the UI root
 * hears of the shortfall, plays the error sound and opens a notification that names the missing
 * amount. Further tests check that the root lives in the persistent scene, that two shortfalls get
 * a popup each, and that a disposed or destroyed root has stopped listening.
 */
#include "game/UI/UIWorld.h"

#include "UI/Popups/Variables/NotificationPopup.h"

#include "engine/Localization/LocalizationSystem.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/UI/Text.h"

#include <gtest/gtest.h>

using namespace UITests;
using Services::Currency::CurrencyType;
using UI::Popups::PopupTypes;

namespace {

class ProjectCanvasTest : public ::testing::Test {
protected:
    ProjectCanvasTest() {
        Strings.AddLocale({"en", "English"});
        // Entries are written here instead of loaded, so the expected texts below do not depend on
        // the shipped wording. {amount} is filled with the shortfall.
        Strings.SetEntry("SmartStringsTable", "en", "NotEnoughCoins", "Not enough coins");
        Strings.SetEntry("SmartStringsTable", "en", "NotEnoughCrystals", "Not enough crystals");
        Strings.SetEntry("SmartStringsTable", "en", "YouAreMissingCoins", "You are missing {amount} coins");
        Strings.SetEntry("SmartStringsTable", "en", "YouAreMissingCrystals", "You are missing {amount} crystals");
        Strings.SelectLocale("en");
    }

    std::string Label(Engine::GameObject& popup, const char* path) {
        return Engine::UITesting::FindByPath(popup, path)->GetComponent<Engine::Text>()->Value;
    }

    // Built in this order, the strings and their locale object exist before World and outlive its
    // popups.
    Engine::ScopedLogCapture Log;
    Engine::LocalizationSystem Strings;
    UIWorld World;
};

TEST_F(ProjectCanvasTest, InitKeepsTheRootAcrossScenes) {
    EXPECT_EQ(&World.Root().GetScene(), &World.App.Scenes().PersistentScene());
    EXPECT_EQ(&World.Canvas->ScreensManager(), &World.Screens());
    EXPECT_EQ(World.Canvas->Priority(), 1);
}

TEST_F(ProjectCanvasTest, RefusedSpendPlaysTheErrorAndNamesTheShortfall) {
    World.Currency.GetCurrencyByType(CurrencyType::Coin).EarnCurrency(60);
    // 60 held against a price of 100 leaves 40 missing, the number the popup must show. The
    // refusal returns false.
    EXPECT_FALSE(World.Currency.GetCurrencyByType(CurrencyType::Coin).SpendCurrency(100));

    // Open by the time the spending code carries on.
    auto* popup =
        dynamic_cast<UI::Popups::Variables::NotificationPopup*>(World.Popups().GetPopup(PopupTypes::Notification));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(World.Audio.Played, std::vector<std::string>{"UiSounds/ErrorButton"});
    EXPECT_EQ(Label(popup->Owner(), "Panel/Header"), "Not enough coins");
    EXPECT_EQ(Label(popup->Owner(), "Panel/Text"), "You are missing 40 coins");
    EXPECT_TRUE(World.Fader()->ActiveSelf());

    World.Frame();
    // The reference turns false once the popup is destroyed, which a raw pointer could not tell;
    // it has to be taken while the popup is still alive.
    Engine::ObjectRef<UI::Popups::BasePopup> open = popup;
    ASSERT_TRUE(Engine::UITesting::Click(popup->Owner(), "Panel/OkButton"));
    EXPECT_EQ(World.Audio.Played.back(), "UiSounds/Button");
    // Gives the popup time to close; both it and the fader behind it must be gone by then.
    World.Run(0.6f);
    EXPECT_FALSE(open);
    EXPECT_FALSE(World.Fader()->ActiveSelf());
}

TEST_F(ProjectCanvasTest, ASecondShortfallIsToldByTheNewPopup) {
    World.Currency.GetCurrencyByType(CurrencyType::Coin).SpendCurrency(10);
    // No frame runs between the two refusals. Nothing is held of either currency, so the full
    // prices of 10 and 3 are missing, and the popups are listed in the order they opened.
    World.Currency.GetCurrencyByType(CurrencyType::Crystal).SpendCurrency(3);
    std::vector<UI::Popups::BasePopup*> open = World.Popups().CurrentPopups();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(Label(open[0]->Owner(), "Panel/Text"), "You are missing 10 coins");
    EXPECT_EQ(Label(open[1]->Owner(), "Panel/Text"), "You are missing 3 crystals");
}

TEST_F(ProjectCanvasTest, DisposedOrDestroyedRootNoLongerAnswersShortfalls) {
    std::size_t handlers = World.Currency.OnNotEnough.Count();
    World.Canvas->Dispose();
    // Compared with the count taken before, so other listeners may exist: Dispose must remove
    // exactly one.
    EXPECT_EQ(World.Currency.OnNotEnough.Count(), handlers - 1);
    // The spend is still refused as before; just the sound and the popup stay away.
    EXPECT_FALSE(World.Currency.GetCurrencyByType(CurrencyType::Star).SpendCurrency(5));
    EXPECT_TRUE(World.Audio.Played.empty());
    EXPECT_TRUE(World.Popups().CurrentPopups().empty());
}

TEST_F(ProjectCanvasTest, DestroyedRootNoLongerAnswersShortfalls) {
    // Dispose is not called here, so the destruction itself must end the listening. The frame that
    // follows lets it take effect.
    Engine::GameObject::Destroy(World.Root());
    World.Frame();
    EXPECT_FALSE(World.Currency.GetCurrencyByType(CurrencyType::Star).SpendCurrency(5));
    EXPECT_TRUE(World.Audio.Played.empty());
}

} // namespace
