#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <system_error>

using namespace Engine;
using PlatformTestFiles::ReadAll;

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    ScopedPlatformSandbox sandbox;
    auto path = sandbox.Root() / "record";
    AtomicFile::Write(path, "a long first version of the record");
    AtomicFile::Write(path, "short");
    EXPECT_EQ(ReadAll(path), "short");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(path)));
    EXPECT_EQ(AtomicFile::TempPathFor(path), sandbox.Root() / ".record.tmp");
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);  // the user's own
}

TEST(AtomicFileTest, FailedWriteThrowsAndLeavesTheOldFileWhole) {
    ScopedPlatformSandbox sandbox;
    auto path = sandbox.Root() / "record";
    AtomicFile::Write(path, "old");
    // A folder sitting on the temporary name makes the write fail before the old file is touched.
    std::filesystem::create_directory(AtomicFile::TempPathFor(path));
    EXPECT_THROW(AtomicFile::Write(path, "new"), std::system_error);
    EXPECT_EQ(ReadAll(path), "old");
}

TEST(AtomicFileTest, FailedRenameRemovesTheTemporaryFile) {
    ScopedPlatformSandbox sandbox;
    auto target = sandbox.Root() / "occupied";
    std::filesystem::create_directories(target / "inside");  // a non-empty folder cannot be renamed over
    EXPECT_THROW(AtomicFile::Write(target, "text"), std::system_error);
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(target)));
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
}

TEST(AtomicFileTest, NeverWritesThroughALinkOnTheTemporaryName) {
    ScopedPlatformSandbox sandbox;
    auto outside = sandbox.Root() / "outside.txt";
    PlatformTestFiles::WriteAll(outside, "keep");
    auto path = sandbox.Root() / "record";
    std::filesystem::create_symlink(outside, AtomicFile::TempPathFor(path));
    EXPECT_THROW(AtomicFile::Write(path, "new"), std::system_error);
    EXPECT_EQ(ReadAll(outside), "keep");
}
