/*
 * Checks the PreferenceStore: typed values held in memory under string keys, written as JSON by
 * Save and read back on the next run. Setters change memory alone, so a value lasts only once Save
 * has succeeded. The tests imitate a new run with Reload, which sets the same path again and so
 * discards unsaved values. Bad files and failed saves must be logged and answered with defaults or
 * false, not with a crash.
 */
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Platform/PlatformTestFiles.h"

#include "engine/Core/Log.h"

#include <gtest/gtest.h>

using namespace Engine;
using PlatformTestFiles::ReadAll;

namespace {

// Drops what is in memory, as a new run of the game would.
void Reload() { PreferenceStore::SetPath(PreferenceStore::Path()); }

} // namespace

TEST(PreferenceStoreTest, GettersGiveTheDefaultForMissingKeysAndOtherKinds) {
    ScopedPlatformSandbox sandbox;
    EXPECT_EQ(PreferenceStore::GetInt("Orientation", 7), 7);
    EXPECT_EQ(PreferenceStore::GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(PreferenceStore::GetString("Localization", "en"), "en");
    PreferenceStore::SetInt("A", 1);
    PreferenceStore::SetFloat("B", 2.0f);
    PreferenceStore::SetString("C", "3");
    // Kinds are not converted into each other: the integer 1 read as a float gives the default -1,
    // not 1.
    EXPECT_EQ(PreferenceStore::GetFloat("A", -1.0f), -1.0f);
    EXPECT_EQ(PreferenceStore::GetString("A", "x"), "x");
    EXPECT_EQ(PreferenceStore::GetInt("B", -1), -1);
    EXPECT_EQ(PreferenceStore::GetInt("C", -1), -1);
}

TEST(PreferenceStoreTest, SaveKeepsEveryKindForTheNextRun) {
    ScopedPlatformSandbox sandbox;
    PreferenceStore::SetInt("Orientation", 1);
    PreferenceStore::SetInt("GraphicsQuality", -2);
    PreferenceStore::SetFloat("Tilt", 1.0f);
    PreferenceStore::SetString("Localization", "pt-BR");
    ASSERT_TRUE(PreferenceStore::Save());
    // Keys keep the order in which they were set, and the float is written as 1.0 so that it reads
    // back as a float rather than an integer.
    EXPECT_EQ(ReadAll(sandbox.PreferencesFile()),
              "{\n  \"Orientation\": 1,\n  \"GraphicsQuality\": -2,\n  \"Tilt\": 1.0,\n  \"Localization\": \"pt-BR\"\n}");
    // A single entry in the folder shows that saving left no temporary file beside the
    // preferences.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sandbox.PreferencesFile().parent_path()), {}), 1);
    Reload();
    EXPECT_EQ(PreferenceStore::GetInt("Orientation"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("GraphicsQuality"), -2);
    EXPECT_EQ(PreferenceStore::GetFloat("Tilt"), 1.0f);
    EXPECT_EQ(PreferenceStore::GetString("Localization"), "pt-BR");
}

TEST(PreferenceStoreTest, ChangesWaitForSave) {
    ScopedPlatformSandbox sandbox;
    PreferenceStore::SetInt("Orientation", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    PreferenceStore::SetInt("Orientation", 0);
    PreferenceStore::SetInt("Other", 5);
    Reload();
    EXPECT_EQ(PreferenceStore::GetInt("Orientation"), 1);
    EXPECT_FALSE(PreferenceStore::HasKey("Other"));
}

TEST(PreferenceStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    ScopedPlatformSandbox sandbox;
    PreferenceStore::SetInt("A", 1);
    PreferenceStore::SetString("B", "b");
    EXPECT_TRUE(PreferenceStore::HasKey("A"));
    PreferenceStore::DeleteKey("A");
    // Deleting a key that was never set is allowed and changes nothing.
    PreferenceStore::DeleteKey("Missing");
    EXPECT_FALSE(PreferenceStore::HasKey("A"));
    EXPECT_TRUE(PreferenceStore::HasKey("B"));
    PreferenceStore::DeleteAll();
    EXPECT_FALSE(PreferenceStore::HasKey("B"));
    ASSERT_TRUE(PreferenceStore::Save());
    // An emptied store is saved as an empty object; the file is not removed.
    EXPECT_EQ(ReadAll(sandbox.PreferencesFile()), "{}");
}

TEST(PreferenceStoreTest, UnreadableFileIsLoggedAndReadAsEmpty) {
    ScopedPlatformSandbox sandbox;
    // The first text is broken JSON; the second is valid JSON but an array, which has no keys to
    // look up.
    for (const char* text : {"{not json", "[1, 2]"}) {
        PlatformTestFiles::WriteAll(sandbox.PreferencesFile(), text);
        Reload();
        // The capture starts after Reload, so the warning has to come from the GetInt below: the
        // file is read on first use, not when the path is set.
        ScopedLogCapture log;
        EXPECT_EQ(PreferenceStore::GetInt("Orientation", 3), 3);
        EXPECT_TRUE(log->Contains(LogLevel::Warning, "unreadable")) << text;
    }
}

TEST(PreferenceStoreTest, FailedSaveIsLoggedAndKeepsTheOldFile) {
    ScopedPlatformSandbox sandbox;
    PreferenceStore::SetInt("Orientation", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    // With the temporary name fixed, the next line can put a folder exactly where Save wants to
    // write its temporary file, which makes the save fail.
    AtomicFile::FixTempNames("taken");
    std::filesystem::create_directory(AtomicFile::TempPathFor(sandbox.PreferencesFile(), "taken"));
    PreferenceStore::SetInt("Orientation", 0);
    ScopedLogCapture log;
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Preferences not saved"));
    // Memory still holds 0 after the failed save; reloading shows that the file kept the earlier
    // 1.
    Reload();
    EXPECT_EQ(PreferenceStore::GetInt("Orientation"), 1);
}
