/*
 * Checks that a LocalizedText component pushes its text into a target callback when it is bound,
 * refreshed or enabled, and when the language changes. The fixture provides an Application and a
 * system with English selected. Bind attaches a component whose target appends to a vector, so
 * tests can compare the whole sequence of writes and not just the last one.
 */
#include "engine/App/Application.h"
#include "engine/Localization/LocalizationSystem.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class LocalizedTextTest : public ::testing::Test {
protected:
    LocalizedTextTest() {
        Strings.AddLocale({"en", "English"});
        Strings.AddLocale({"ru", "Русский"});
        Strings.SetEntry("GoogleSheet", "en", "Victory", "Victory");
        Strings.SetEntry("GoogleSheet", "ru", "Victory", "Победа");
        Strings.SetEntry("SmartStringsTable", "en", "YouAreMissingCoins", "You are missing {amount} coins");
        Strings.SetEntry("SmartStringsTable", "ru", "YouAreMissingCoins", "Не хватает монет: {amount}");
        Strings.SelectLocale("en");
    }

    // A text bound to an entry, writing into `shown` like a label's setter would.
    LocalizedText& Bind(GameObject& object, std::vector<std::string>& shown, const char* table, const char* entry) {
        // The target is set before the entry, so the write caused by SetEntry already arrives in
        // shown. The vector is captured by reference and must outlive any later write.
        auto& text = object.AddComponent<LocalizedText>();
        text.SetTarget([&shown](const std::string& value) { shown.push_back(value); });
        text.SetEntry(table, entry);
        return text;
    }

    Application App;
    LocalizationSystem Strings;
};

TEST_F(LocalizedTextTest, WritesAtOnceAndAgainOnEveryLanguageChange) {
    std::vector<std::string> header;
    std::vector<std::string> message;
    Bind(GameObject::Create("Header"), header, "GoogleSheet", "Victory");
    auto& text = Bind(GameObject::Create("Message"), message, "SmartStringsTable", "YouAreMissingCoins");
    text.Variables().SetInt("amount", 20);
    // Setting a variable writes nothing by itself; Refresh is needed to show the amount.
    text.Refresh();

    Strings.SelectLocale("ru");
    Strings.SelectLocale("ru");
    EXPECT_EQ(header, (std::vector<std::string>{"Victory", "Победа"}));
    EXPECT_EQ(message.back(), "Не хватает монет: 20");
    EXPECT_EQ(text.Text(), "Не хватает монет: 20");
    EXPECT_EQ(message.size(), 3u); // bound, refreshed with the amount, switched once
}

TEST_F(LocalizedTextTest, InactiveTextCatchesUpWhenEnabledAndADestroyedOneIsLeftAlone) {
    std::vector<std::string> hidden;
    std::vector<std::string> gone;
    auto& hiddenObject = GameObject::Create("Hidden");
    Bind(hiddenObject, hidden, "GoogleSheet", "Victory");
    auto& goneObject = GameObject::Create("Gone");
    Bind(goneObject, gone, "GoogleSheet", "Victory");

    hiddenObject.SetActive(false);
    GameObject::Destroy(goneObject);
    App.Tick(0.02f);
    Strings.SelectLocale("ru");
    EXPECT_EQ(hidden, (std::vector<std::string>{"Victory"}));
    EXPECT_EQ(gone, (std::vector<std::string>{"Victory"}));

    // While inactive the text got no write; enabling it fetches the entry in the language selected
    // by then.
    hiddenObject.SetActive(true);
    EXPECT_EQ(hidden.back(), "Победа");
}

TEST_F(LocalizedTextTest, MissingEntryShowsItsKeyAndAThrowingTargetIsContained) {
    ScopedLogCapture log;
    std::vector<std::string> shown;
    Bind(GameObject::Create("Label"), shown, "GoogleSheet", "Defeat");
    EXPECT_EQ(shown, (std::vector<std::string>{"Defeat"}));

    auto& broken = GameObject::Create("Broken").AddComponent<LocalizedText>();
    broken.SetTarget([](const std::string&) { throw std::runtime_error("label gone"); });
    broken.SetEntry("GoogleSheet", "Victory");
    Strings.SelectLocale("ru");
    // One throw comes from SetEntry and one from the language change. The exception goes to the
    // log, and Text() is still brought up to date.
    EXPECT_EQ(log->Count(LogLevel::Error, "label gone"), 2);
    EXPECT_EQ(broken.Text(), "Победа");
}

TEST_F(LocalizedTextTest, OutlivingTheSystemIsSafe) {
    std::vector<std::string> shown;
    // An optional lets the system end in the middle of the test. As the newest one it is used in
    // place of the fixture's, which is why the first write is Win and not Victory.
    std::optional<LocalizationSystem> later;
    later.emplace();
    later->AddLocale({"en", "English"});
    later->SetEntry("GoogleSheet", "en", "Victory", "Win");
    later->SelectLocale("en");
    auto& object = GameObject::Create("Label");
    Bind(object, shown, "GoogleSheet", "Victory");
    later.reset(); // the fixture's system takes over again
    // Enabling the object again makes the text look its entry up afresh; the reset itself wrote
    // nothing.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(shown, (std::vector<std::string>{"Win", "Victory"}));
}

} // namespace
