/*
 * Checks the string tables in the real content folder rather than the localization code. The
 * fixture loads that folder before each test while capturing the log, and the tests then compare
 * the tables across languages, look up a fixed list of entries, and format one message in both
 * languages. A key or placeholder that one language lacks makes them fail.
 */
#include "engine/Core/Log.h"
#include "engine/Localization/LocalizationSystem.h"
#include "engine/Localization/SmartText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class LocalizationContentTest : public ::testing::Test {
protected:
    LocalizationContentTest() { Loaded = Strings.Load(LocalizationSystem::ContentFolder()); }

    // Declared before Strings, so it is already capturing when the system is constructed and
    // loaded, and it is destroyed after it.
    ScopedLogCapture Captured;
    LocalizationSystem Strings;
    bool Loaded = false;
};

TEST_F(LocalizationContentTest, LoadsCleanlyWithEnglishAndRussian) {
    EXPECT_TRUE(Loaded);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Captured->Entries.empty()) << Captured->Entries.front().Message;
    ASSERT_EQ(Strings.AvailableLocales().size(), 2u);
    EXPECT_EQ(Strings.AvailableLocales()[0], (Locale{"en", "English"}));
    EXPECT_EQ(Strings.AvailableLocales()[1], (Locale{"ru", "Русский"}));
    EXPECT_EQ(Strings.DefaultLocaleCode(), "en");
    ASSERT_NE(Strings.SelectedLocale(), nullptr);
    EXPECT_EQ(Strings.SelectedLocale()->Code, "en");
}

// English is the reference, and it is compared with itself too, which also checks that none of its
// own texts is empty.
TEST_F(LocalizationContentTest, EveryLanguageHasTheSameKeysAndTheSamePlaces) {
    ASSERT_EQ(Strings.TableNames(), (std::vector<std::string>{"GoogleSheet", "SmartStringsTable"}));
    for (const std::string& table : Strings.TableNames()) {
        const StringTable* english = Strings.FindTable(table, "en");
        ASSERT_NE(english, nullptr) << table;
        for (const Locale& locale : Strings.AvailableLocales()) {
            const StringTable* other = Strings.FindTable(table, locale.Code);
            ASSERT_NE(other, nullptr) << table << "." << locale.Code;
            EXPECT_EQ(other->Keys(), english->Keys()) << table << "." << locale.Code;
            for (const std::string& key : english->Keys()) {
                const std::string* text = other->Find(key);
                ASSERT_NE(text, nullptr);
                EXPECT_FALSE(text->empty()) << table << "." << locale.Code << ": " << key;
                // Place names are compared in order, so a translation that uses two placeholders
                // the other way round fails as well. The English lookup needs no null check, as
                // key comes from that table's own keys.
                EXPECT_EQ(SmartText::PlaceNames(*text), SmartText::PlaceNames(*english->Find(key)))
                    << table << "." << locale.Code << ": " << key;
            }
        }
    }
}

// Places lists the placeholder names in the order they first appear; an empty list means that the
// text must have none.
struct Entry {
    std::string Table;
    std::string Key;
    std::vector<std::string> Places;
};

TEST_F(LocalizationContentTest, HoldsTheEntriesTheGameAsksFor) {
    const std::vector<Entry> entries{
        {"GoogleSheet", "AreYouSure", {}},
        {"GoogleSheet", "EnableAndSave", {}},
        {"GoogleSheet", "Victory", {}},
        {"GoogleSheet", "Defeat", {}},
        {"GoogleSheet", "Congratulation", {}},
        {"GoogleSheet", "Coin", {}},
        {"GoogleSheet", "Crystal", {}},
        {"GoogleSheet", "Star", {}},
        {"SmartStringsTable", "NotEnoughCoins", {}},
        {"SmartStringsTable", "NotEnoughCrystals", {}},
        {"SmartStringsTable", "NotEnoughStars", {}},
        {"SmartStringsTable", "YouAreMissingCoins", {"amount"}},
        {"SmartStringsTable", "YouAreMissingCrystals", {"amount"}},
        {"SmartStringsTable", "YouAreMissingStars", {"amount"}},
        {"SmartStringsTable", "Record", {"value"}},
        {"SmartStringsTable", "Score", {"value"}},
        {"SmartStringsTable", "Level", {"level"}},
        {"SmartStringsTable", "MissingMana", {"value"}},
        {"SmartStringsTable", "XRewards", {"value"}},
        {"SmartStringsTable", "TimeToUpdate", {"value"}},
        {"SmartStringsTable", "CountStarsByDay", {"value", "maxValue"}},
        {"SmartStringsTable", "CardsToOpen", {"count"}},
    };
    // 22 entries in two languages make 44 lookups. Entries in the content that are not listed here
    // are not looked at.
    for (const Entry& entry : entries) {
        for (const Locale& locale : Strings.AvailableLocales()) {
            const StringTable* table = Strings.FindTable(entry.Table, locale.Code);
            ASSERT_NE(table, nullptr);
            const std::string* text = table->Find(entry.Key);
            ASSERT_NE(text, nullptr) << entry.Table << "." << locale.Code << ": " << entry.Key;
            EXPECT_EQ(SmartText::PlaceNames(*text), entry.Places) << entry.Key;
        }
    }
}

TEST_F(LocalizationContentTest, NotificationTextReadsWellInBothLanguages) {
    LocalizedVariables missing;
    missing.SetInt("amount", 20);
    EXPECT_EQ(Strings.GetLocalizedString("SmartStringsTable", "YouAreMissingCoins", missing), "You are missing 20 coins");
    // The same variables serve both languages, and the number goes wherever each text has its
    // placeholder.
    Strings.SelectLocale("ru");
    EXPECT_EQ(Strings.GetLocalizedString("SmartStringsTable", "YouAreMissingCoins", missing), "Не хватает монет: 20");
    EXPECT_EQ(Strings.GetLocalizedString("GoogleSheet", "Victory"), "Победа");
}

} // namespace
