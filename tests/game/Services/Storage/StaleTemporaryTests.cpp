// The temporary files of saves that never finished, removed at start-up.
#include "Services/Storage/StorageService.h"

#include "engine/Core/Log.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/DataFolderLock.h"
#include "engine/Platform/DeviceIdentifier.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <set>
#include <string>

using Services::Storage::StorageService;
using PlatformTestFiles::WriteAll;

namespace {

// There is no store among the members, because RemoveStaleTemporaries is static and needs only a
// lock.
class StaleTemporaryTest : public ::testing::Test {
protected:
    std::filesystem::path Folder() const { return Sandbox.DataFolder(); }

    // What a save killed mid-write leaves: its exclusive temporary, half written.
    void LeaveKilledSaves(int count) {
        const char* keys[] = {"Currencies", "LevelsData", "AudioSettings", "LastDailyEventTime"};
        for (int i = 0; i < count; ++i) {
            // Multiplying by an odd number modulo 2^64 gives a different result for each i, so no
            // two names collide and count calls leave count files. The keys merely repeat: 500
            // saves make 125 for each.
            auto temp = Engine::AtomicFile::TempPathFor(Folder() / keys[i % 4], fmt::format("{:016x}", 0x9e3779b97f4a7c15ull * (i + 1)));
            WriteAll(temp, "half a rec");
        }
    }

    // Lists everything in the folder, links and directories included. A set makes comparisons
    // independent of the order in which the file system returns entries.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) names.insert(entry.path().filename().string());
        return names;
    }

    int Temporaries() const {
        int count = 0;
        // IsTempName judges the name alone, so a link or a folder with a fitting name is counted
        // as well.
        for (const auto& name : Names()) count += Engine::AtomicFile::IsTempName(name);
        return count;
    }

    Engine::ScopedPlatformSandbox Sandbox;
    Engine::ScopedLogCapture Log;
};

} // namespace

TEST_F(StaleTemporaryTest, HoldingTheLockRemovesEveryUnfinishedSaveAndNothingElse) {
    // Taking the lock also creates the .lock file, which is why that name is among the others
    // without being written below.
    auto lock = Engine::DataFolderLock::Take(Folder());
    ASSERT_EQ(lock.State(), Engine::DataFolderLock::Status::Held) << lock.Error();
    LeaveKilledSaves(500);
    // A temporary name without the unique middle part has to be recognised too.
    WriteAll(Folder() / ".Spells.tmp", "from an older build");
    // Not the store's: other names, a kept record, its identity file, a link and a folder.
    const std::set<std::string> others = {
        ".lock", "Currencies", "Currencies.unreadable-20261227T000000Z", ".notes.txt", ".tmp", "..tmp",
        ".Currencies.0123456789abcdef.tmp.bak", std::string(Engine::DeviceIdentifier::KEPT_ID_FILE),
        ".Linked.0123456789abcdef.tmp", ".Folder.0123456789abcdef.tmp",
    };
    for (const auto& name : others) {
        // These three are not plain files written here: the lock exists already, and the link and
        // the folder are made below.
        if (name == ".lock" || name.starts_with(".Linked") || name.starts_with(".Folder")) continue;
        WriteAll(Folder() / name, "keep me");
    }
    WriteAll(Sandbox.Root() / "outside", "not ours");
    std::filesystem::create_symlink(Sandbox.Root() / "outside", Folder() / ".Linked.0123456789abcdef.tmp");
    std::filesystem::create_directory(Folder() / ".Folder.0123456789abcdef.tmp");
    // 500 killed saves, .Spells.tmp, the link and the folder make 503. Names such as .tmp, ..tmp
    // and the one ending in .bak do not count.
    ASSERT_EQ(Temporaries(), 503);

    StorageService::RemoveStaleTemporaries(lock);

    // Equality checks both directions: no temporary is left over and none of the others is
    // missing.
    EXPECT_EQ(Names(), others);
    EXPECT_TRUE(std::filesystem::exists(Sandbox.Root() / "outside"));
    // 501 is the 503 matching names less the link and the folder, which are passed over because
    // they are not regular files.
    EXPECT_EQ(Log->Count(Engine::LogLevel::Info, "Removed 501 unfinished saves from " + Folder().string()), 1);
    // The store still saves there afterwards.
    StorageService storage;
    storage.SaveData("Spells", 3);
    EXPECT_EQ(storage.LoadData("Spells", 0), 3);
}

TEST_F(StaleTemporaryTest, WithoutTheLockNothingIsRemoved) {
    auto holder = Engine::DataFolderLock::Take(Folder());  // another copy of the game, say
    ASSERT_EQ(holder.State(), Engine::DataFolderLock::Status::Held) << holder.Error();
    LeaveKilledSaves(20);
    // The first lock is still alive in this scope, so a second attempt is refused even within the
    // same process.
    auto refused = Engine::DataFolderLock::Take(Folder());
    ASSERT_EQ(refused.State(), Engine::DataFolderLock::Status::HeldElsewhere);

    StorageService::RemoveStaleTemporaries(refused);
    EXPECT_EQ(Temporaries(), 20);

    // A plain file where a folder is expected makes taking the lock fail outright, a different
    // status from a lock held elsewhere, with the same result: nothing is removed.
    WriteAll(Sandbox.Root() / "not-a-folder", "");
    auto failed = Engine::DataFolderLock::Take(Sandbox.Root() / "not-a-folder");
    ASSERT_EQ(failed.State(), Engine::DataFolderLock::Status::Failed);
    StorageService::RemoveStaleTemporaries(failed);
    EXPECT_EQ(Temporaries(), 20);
}
