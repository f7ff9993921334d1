/*
 * Checks that one DataFolderLock at a time can hold a data folder, and that a lock which cannot be
 * made is told apart from one held elsewhere. Each test works inside its own
 * ScopedPlatformSandbox, calls DataFolderLock::Take and reads the outcome from the object it
 * returns. The hold lasts as long as that object, so scopes and moves decide when the folder is
 * free again.
 */
#include "engine/Platform/DataFolderLock.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(DataFolderLockTest, OneHolderAtATimeAndFreeAgainOnceLetGo) {
    ScopedPlatformSandbox sandbox;
    {
        DataFolderLock first = DataFolderLock::Take(sandbox.DataFolder());
        EXPECT_EQ(first.State(), DataFolderLock::Status::Held) << first.Error();
        EXPECT_EQ(first.Path(), sandbox.DataFolder() / DataFolderLock::LOCK_FILE);
        // A second open of the file is refused as another process would be.
        DataFolderLock second = DataFolderLock::Take(sandbox.DataFolder());
        EXPECT_EQ(second.State(), DataFolderLock::Status::HeldElsewhere);
        EXPECT_TRUE(second.Error().empty());
        // Moving must hand the hold over; if it were dropped here, the Take below would report
        // Held.
        DataFolderLock moved = std::move(first);  // still held
        EXPECT_EQ(DataFolderLock::Take(sandbox.DataFolder()).State(), DataFolderLock::Status::HeldElsewhere);
    }
    // The holders went out of scope above. The lock file itself stays behind, so its presence
    // alone does not mean the folder is held.
    EXPECT_EQ(DataFolderLock::Take(sandbox.DataFolder()).State(), DataFolderLock::Status::Held);
    EXPECT_TRUE(std::filesystem::is_regular_file(sandbox.DataFolder() / DataFolderLock::LOCK_FILE));  // kept
}

TEST(DataFolderLockTest, AFolderThatCannotBeReachedFailsAndSaysWhy) {
    ScopedPlatformSandbox sandbox;
    // The data folder's own path becomes a regular file, so no lock file can be made beneath it.
    PlatformTestFiles::WriteAll(sandbox.DataFolder(), "a file where the folder should be");
    DataFolderLock lock = DataFolderLock::Take(sandbox.DataFolder());
    EXPECT_EQ(lock.State(), DataFolderLock::Status::Failed);
    EXPECT_NE(lock.Error().find(sandbox.DataFolder().string()), std::string::npos) << lock.Error();
    EXPECT_EQ(PlatformTestFiles::ReadAll(sandbox.DataFolder()), "a file where the folder should be");
}

TEST(DataFolderLockTest, ALinkOnTheLockNameIsNotFollowed) {
    ScopedPlatformSandbox sandbox;
    std::filesystem::create_directories(sandbox.DataFolder());
    std::filesystem::create_symlink(sandbox.Root() / "elsewhere", sandbox.DataFolder() / DataFolderLock::LOCK_FILE);
    DataFolderLock lock = DataFolderLock::Take(sandbox.DataFolder());
    EXPECT_EQ(lock.State(), DataFolderLock::Status::Failed);
    // The warning names the file it could not open.
    const std::string expected = "cannot open " + (sandbox.DataFolder() / DataFolderLock::LOCK_FILE).string() + ": ";
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // that leaves the system's reason after the colon open.
    EXPECT_EQ(lock.Error().rfind(expected, 0), 0u) << lock.Error();
    // The link's target was missing, so opening through the link would have created it.
    EXPECT_FALSE(std::filesystem::exists(sandbox.Root() / "elsewhere"));
}
