// What the store does with a record it cannot reach or cannot read back.
#include "Services/Storage/StorageService.h"

#include "engine/Core/Log.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using Services::Storage::StorageService;
using PlatformTestFiles::ReadAll;
using PlatformTestFiles::WriteAll;

namespace {

using Balances = std::map<std::string, int>;

const std::string KEY = "Currencies";
// The two balances differ, 120 against 0, so a result tells whether the record was read or the
// default was returned.
const Balances SAVED{{"Coin", 120}};
const Balances DEFAULTS{{"Coin", 0}};

class UnreadableRecordTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so Sandbox is still there to be unlocked.
    // The error code overload matters: some tests leave no folder behind, and an exception leaving
    // a destructor would end the whole run.
    ~UnreadableRecordTest() override {
        // Whatever a test locked, the sandbox must be able to remove.
        std::error_code ignored;
        std::filesystem::permissions(Sandbox.DataFolder(), std::filesystem::perms::owner_all, ignored);
    }

    std::filesystem::path File() const { return Sandbox.DataFolder() / KEY; }

    std::vector<std::filesystem::path> KeptFiles() const { return PlatformTestFiles::KeptFilesIn(Sandbox.DataFolder()); }

    // Root passes permission checks, so a test that locks something would see its reads succeed.
    // Such tests ask this first and skip.
    static bool PermissionsBind() { return ::geteuid() != 0; }

    Engine::ScopedPlatformSandbox Sandbox;
    StorageService Storage;
    Engine::ScopedLogCapture Log;
};

} // namespace

TEST_F(UnreadableRecordTest, OnlyAMissingFileGivesTheDefault) {
    EXPECT_EQ(Storage.LoadData(KEY, DEFAULTS), DEFAULTS);  // no folder yet: a first run
    // Saving another key creates the folder, so the next load meets the second case: a folder that
    // is there and a file that is not.
    Storage.SaveData("Spells", 1);
    EXPECT_EQ(Storage.LoadData(KEY, DEFAULTS), DEFAULTS);  // a folder without this file
    EXPECT_EQ(Log->Count(Engine::LogLevel::Error, ""), 0);
}

TEST_F(UnreadableRecordTest, ARegularFileWhereTheFolderShouldBeIsAFailureNotAFirstRun) {
    WriteAll(Sandbox.DataFolder(), "not a folder");
    EXPECT_THROW(Storage.LoadData(KEY, DEFAULTS), std::runtime_error);

    // The same failure that makes LoadData throw is turned into the default plus one logged error,
    // which has to name the key, the path and the system's reason.
    EXPECT_EQ(Storage.LoadDataOrKeepAside(KEY, DEFAULTS), DEFAULTS);
    ASSERT_EQ(Log->Count(Engine::LogLevel::Error, ""), 1);
    const std::string& line = Log->Entries.back().Message;
    EXPECT_NE(line.find("[Currencies]"), std::string::npos) << line;
    EXPECT_NE(line.find(File().string()), std::string::npos) << line;
    EXPECT_NE(line.find("Not a directory"), std::string::npos) << line;
    EXPECT_THROW(Storage.SaveData(KEY, SAVED), std::runtime_error);
    EXPECT_EQ(ReadAll(Sandbox.DataFolder()), "not a folder");
}

TEST_F(UnreadableRecordTest, AFolderWithoutPermissionIsAFailureAndItsRecordIsNeverSavedOver) {
    if (!PermissionsBind()) GTEST_SKIP() << "running as root, whom permissions do not stop";
    Storage.SaveData(KEY, SAVED);
    // The raw bytes are kept, not the balances, so that even a rewrite with equal content would be
    // noticed.
    const std::string before = ReadAll(File());
    // Without any permission on the folder, the file inside can be neither opened nor renamed, so
    // the record cannot be moved aside either.
    std::filesystem::permissions(Sandbox.DataFolder(), std::filesystem::perms::none);
    EXPECT_THROW(Storage.LoadData(KEY, DEFAULTS), std::runtime_error);
    EXPECT_EQ(Storage.LoadDataOrKeepAside(KEY, DEFAULTS), DEFAULTS);
    EXPECT_EQ(Log->Count(Engine::LogLevel::Error, File().string()), 1);

    // Even once the folder opens again, this session's defaults never replace the record.
    std::filesystem::permissions(Sandbox.DataFolder(), std::filesystem::perms::owner_all);
    // The failed load left the key held in this Storage object. The folder is writable again by
    // now, so it is that hold, not the file system, that refuses the save.
    EXPECT_THROW(Storage.SaveData(KEY, DEFAULTS), std::runtime_error);
    EXPECT_EQ(ReadAll(File()), before);
    EXPECT_EQ(Storage.LoadData(KEY, DEFAULTS), SAVED);
}

TEST_F(UnreadableRecordTest, AFileWithoutReadPermissionIsKeptAsideWhole) {
    if (!PermissionsBind()) GTEST_SKIP() << "running as root, whom permissions do not stop";
    Storage.SaveData(KEY, SAVED);
    const std::string before = ReadAll(File());
    std::filesystem::permissions(File(), std::filesystem::perms::none);
    // Renaming needs permission on the folder, not on the file, so a record that cannot be read
    // can still be moved.
    EXPECT_EQ(Storage.LoadDataOrKeepAside(KEY, DEFAULTS), DEFAULTS);
    auto kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    // The permissions travel with the renamed file, so the kept copy must be opened up before its
    // bytes can be compared.
    std::filesystem::permissions(kept[0], std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadAll(kept[0]), before);
    EXPECT_EQ(Log->Count(Engine::LogLevel::Error, kept[0].string()), 1);
}

TEST_F(UnreadableRecordTest, AnUnreadableRecordIsKeptAsideWholeAndTheNextSaveWritesAFreshOne) {
    Storage.SaveData("Spells", 1);
    // The length is given because the bytes include a zero, at which a plain C string would end: 2
    // bytes, 7 letters and 1 more byte make 10.
    const std::string damaged("\x13\x00garbage\xfe", 10);
    WriteAll(File(), damaged);

    EXPECT_EQ(Storage.LoadDataOrKeepAside(KEY, DEFAULTS), DEFAULTS);
    auto kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].parent_path(), Sandbox.DataFolder());
    EXPECT_EQ(ReadAll(kept[0]), damaged);
    EXPECT_FALSE(std::filesystem::exists(File()));
    // One line with the key, the file, the reason and where it went.
    ASSERT_EQ(Log->Count(Engine::LogLevel::Error, ""), 1);
    const std::string& line = Log->Entries.back().Message;
    // The space after the file's path keeps a longer path that merely begins the same way from
    // counting as a match.
    for (const std::string& part : {std::string("[Currencies]"), File().string() + " ", std::string("cannot be decoded"),
                                    kept[0].string()}) {
        EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
    }

    // The damaged file was moved away successfully, so the key is not held and saving works again
    // at once.
    Storage.SaveData(KEY, SAVED);
    EXPECT_EQ(Storage.LoadData(KEY, DEFAULTS), SAVED);
    // A second damage goes beside the first; a reset keeps both.
    WriteAll(File(), "second");
    EXPECT_EQ(Storage.LoadDataOrKeepAside(KEY, DEFAULTS), DEFAULTS);
    ASSERT_EQ(KeptFiles().size(), 2u);
    Storage.DeleteAllData();
    EXPECT_EQ(KeptFiles().size(), 2u);
    EXPECT_EQ(ReadAll(kept[0]), damaged);
    EXPECT_FALSE(std::filesystem::exists(Sandbox.DataFolder() / "Spells"));
}

TEST_F(UnreadableRecordTest, ARecordThatCannotBeMovedAsideIsNotSavedOverThisSession) {
    WriteAll(Sandbox.DataFolder(), "not a folder");
    EXPECT_EQ(Storage.LoadDataOrKeepAside(KEY, DEFAULTS), DEFAULTS);
    // The obstacle goes and a real record appears (restored by hand, another copy of the game).
    std::filesystem::remove(Sandbox.DataFolder());
    // A second store has no failed load behind it, so it may write the key that Storage is
    // holding.
    StorageService other;
    other.SaveData(KEY, SAVED);
    const std::string before = ReadAll(File());

    // A try block takes the place of EXPECT_THROW because the message has to be checked too.
    // Reaching ADD_FAILURE means that the save went through.
    try {
        Storage.SaveData(KEY, DEFAULTS);
        ADD_FAILURE() << "saved over a record it never read";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("[Currencies]"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadAll(File()), before);
    Storage.SaveData("Spells", 1);  // other keys are not held
    EXPECT_EQ(Storage.LoadData("Spells", 0), 1);
}

// A bad key is the caller's mistake, not a damaged record, so it is not softened into a default
// even by the forgiving load.
TEST_F(UnreadableRecordTest, AKeyThatIsNotAFileNameStillThrows) {
    EXPECT_THROW(Storage.LoadDataOrKeepAside("../Currencies", DEFAULTS), std::invalid_argument);
}
