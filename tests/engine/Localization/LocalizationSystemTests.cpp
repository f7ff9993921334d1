/*
 * Exercises locale selection, lookup with fallback, and loading from disk. The first tests use a
 * fixture that fills a LocalizationSystem in memory with two languages and records each selection
 * change; the loading tests use a temporary folder and a fresh system. Failures are not thrown: a
 * lookup falls back to the key or to the unfilled text, Load returns false, and the reasons are
 * read from the captured log.
 */
#include "engine/Core/Log.h"
#include "engine/Localization/LocalizationSystem.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class LocalizationSystemTest : public ::testing::Test {
protected:
    // No locale is selected here, so tests start with SelectedLocale() null. The subscription
    // comes before any selection, so the first one is recorded as well.
    LocalizationSystemTest() {
        Strings.AddLocale({"en", "English"});
        Strings.AddLocale({"ru", "Русский"});
        Strings.SetEntry("GoogleSheet", "en", "Victory", "Victory");
        Strings.SetEntry("GoogleSheet", "ru", "Victory", "Победа");
        Strings.SetEntry("SmartStringsTable", "en", "Record", "Record: {value}");
        Strings.SetEntry("SmartStringsTable", "ru", "Record", "Рекорд: {value}");
        Strings.OnSelectedLocaleChanged.Subscribe([this](const Locale& locale) { Changes.push_back(locale.Code); });
    }

    LocalizationSystem Strings;
    std::vector<std::string> Changes;
};

TEST_F(LocalizationSystemTest, LooksEntriesUpInTheSelectedLocale) {
    // Nothing in the fixture registers the system: constructing it made it the current one.
    EXPECT_EQ(LocalizationSystem::Current(), &Strings);
    ASSERT_TRUE(Strings.SelectLocale("ru"));
    EXPECT_EQ(Strings.GetLocalizedString("GoogleSheet", "Victory"), "Победа");
    LocalizedVariables record;
    record.SetInt("value", 120);
    EXPECT_EQ(Strings.GetLocalizedString("SmartStringsTable", "Record", record), "Рекорд: 120");
    ASSERT_TRUE(Strings.SelectLocale("en"));
    EXPECT_EQ(Strings.GetLocalizedString("SmartStringsTable", "Record", record), "Record: 120");
    EXPECT_EQ(Strings.SelectedLocale()->NativeName, "English");
}

TEST_F(LocalizationSystemTest, SelectionChangeIsNotifiedOnlyWhenItChanges) {
    EXPECT_EQ(Strings.SelectedLocale(), nullptr);
    EXPECT_TRUE(Strings.SelectLocale("en"));
    // Selecting the current locale again succeeds but adds nothing to Changes, so the five calls
    // leave two entries.
    EXPECT_TRUE(Strings.SelectLocale("en"));
    EXPECT_TRUE(Strings.SelectLocale("ru"));
    // Codes match exactly, and an unknown one leaves the selection as it was.
    EXPECT_FALSE(Strings.SelectLocale("RU"));
    EXPECT_FALSE(Strings.SelectLocale("de"));
    EXPECT_EQ(Strings.SelectedLocale()->Code, "ru");
    EXPECT_EQ(Changes, (std::vector<std::string>{"en", "ru"}));
}

TEST_F(LocalizationSystemTest, MissingEntryTableOrVariableNeverThrowsAndWarnsOnce) {
    ScopedLogCapture log;
    // The key comes back here, and the English text is the same word; it is the warning counted
    // below that shows no locale was in use.
    EXPECT_EQ(Strings.GetLocalizedString("GoogleSheet", "Victory"), "Victory"); // nothing selected yet
    Strings.SelectLocale("ru");
    // Three rounds of three failing lookups must leave one warning for each distinct problem, not
    // nine.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Strings.GetLocalizedString("GoogleSheet", "Defeat"), "Defeat");
        EXPECT_EQ(Strings.GetLocalizedString("NoSuchTable", "Victory"), "Victory");
        EXPECT_EQ(Strings.GetLocalizedString("SmartStringsTable", "Record"), "Рекорд: {value}");
    }
    EXPECT_EQ(log->Count(LogLevel::Warning, "no locale is selected"), 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "no entry 'Defeat' in table 'GoogleSheet' for locale 'ru'"), 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "no entry 'Victory' in table 'NoSuchTable'"), 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "'Record' of table 'SmartStringsTable' is missing its variable 'value'"), 1);
    EXPECT_FALSE(Strings.HasEntry("GoogleSheet", "Defeat"));
    EXPECT_TRUE(Strings.HasEntry("GoogleSheet", "Victory"));
}

// The temporary stream is closed at the end of the statement, so the file is complete before Load
// reads it. Binary mode stops line endings from being translated.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(LocalizationLoadTest, ReadsLocalesAndTablesAndSkipsBrokenFiles) {
    TestSupport::TemporaryFolder folder;
    Write(folder / "locales.json",
          R"({"DefaultLocale": "es", "Locales": [{"Code": "es", "NativeName": "Español"}, {"Code": "en", "NativeName": "English"}, {"Code": 3}]})");
    Write(folder / "Menu.es.json", R"({"Play": "Jugar", "Count": 3})");
    Write(folder / "Menu.en.json", R"({"Play": "Play"})");
    Write(folder / "Broken.en.json", R"({"Play": )");
    Write(folder / "nodots.json", R"({})");
    Write(folder / "notes.txt", "not a table");

    ScopedLogCapture log;
    LocalizationSystem strings;
    // Load reports failure yet keeps what it could read: Menu stays usable, and its Count entry
    // alone is dropped because 3 is not a string. The locale with the numeric code is skipped, and
    // the others keep the order of the file, es before en.
    EXPECT_FALSE(strings.Load(folder.Path()));
    ASSERT_EQ(strings.AvailableLocales().size(), 2u);
    EXPECT_EQ(strings.AvailableLocales()[0], (Locale{"es", "Español"}));
    EXPECT_EQ(strings.AvailableLocales()[1], (Locale{"en", "English"}));
    EXPECT_EQ(strings.DefaultLocaleCode(), "es");
    ASSERT_NE(strings.SelectedLocale(), nullptr);
    EXPECT_EQ(strings.SelectedLocale()->Code, "es");
    EXPECT_EQ(strings.GetLocalizedString("Menu", "Play"), "Jugar");
    EXPECT_EQ(strings.TableNames(), (std::vector<std::string>{"Menu"}));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Broken.en.json"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "nodots.json"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "entry 'Count' of 'Menu.es.json' is not a text"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "lacks its code or native name"));
}

TEST(LocalizationLoadTest, MissingFolderIsAnErrorAndLeavesNothingSelected) {
    TestSupport::TemporaryFolder folder;
    ScopedLogCapture log;
    LocalizationSystem strings;
    EXPECT_FALSE(strings.Load(folder / "absent"));
    EXPECT_TRUE(strings.AvailableLocales().empty());
    EXPECT_EQ(strings.SelectedLocale(), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no string table folder"));
}

} // namespace
