/*
 * Checks that a write either replaces the whole file or throws and leaves the old one as it was.
 * The text goes to a temporary file beside the target, which is then renamed over it. Each test
 * that touches the disk works in a sandbox folder of its own. Several pin the temporary name with
 * FixTempNames, so that they can put something in its way beforehand.
 */
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

using namespace Engine;
using PlatformTestFiles::ReadAll;

namespace {

// Lists hidden names too, which is how a leftover temporary file shows up. The order is
// unspecified, so compare it only with a single expected name.
std::vector<std::string> FileNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

} // namespace

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    ScopedPlatformSandbox sandbox;
    auto path = sandbox.Root() / "record";
    AtomicFile::Write(path, "a long first version of the record");
    // Shorter than the first text, so writing over the old file in place without cutting it would
    // leave a tail behind.
    AtomicFile::Write(path, "short");
    EXPECT_EQ(ReadAll(path), "short");
    EXPECT_EQ(FileNamesIn(sandbox.Root()), std::vector<std::string>{"record"});
    // The word struct is needed, because the function stat hides the type of the same name.
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);  // the user's own
}

TEST(AtomicFileTest, TemporaryNamesAreHiddenAndKnownAsSuch) {
    // The temporary file shares the target's folder, as a rename replaces a file in one move only
    // within one file system.
    auto temp = AtomicFile::TempPathFor("/folder/record", "0123456789abcdef");
    EXPECT_EQ(temp, std::filesystem::path("/folder/.record.0123456789abcdef.tmp"));
    EXPECT_TRUE(AtomicFile::IsTempName(temp.filename().string()));
    EXPECT_TRUE(AtomicFile::IsTempName(".record.tmp"));  // as older builds named them
    // Each lacks one part of the pattern: the leading dot, the ending, or a name between them. An
    // ordinary hidden file such as .record must not pass for a temporary one.
    for (const char* name : {"record", ".tmp", "..tmp", ".record", "record.tmp"}) {
        EXPECT_FALSE(AtomicFile::IsTempName(name)) << name;
    }
}

TEST(AtomicFileTest, AFileLeftUnderTheTemporaryNameIsNeitherReusedNorTouched) {
    ScopedPlatformSandbox sandbox;
    auto path = sandbox.Root() / "record";
    AtomicFile::FixTempNames("left");
    auto left = AtomicFile::TempPathFor(path, "left");
    PlatformTestFiles::WriteAll(left, "left by a crash");
    // The temporary file has to be newly created, so an existing one makes the write fail instead
    // of being emptied and used.
    EXPECT_THROW(AtomicFile::Write(path, "new"), std::system_error);
    EXPECT_EQ(ReadAll(left), "left by a crash");
    EXPECT_FALSE(std::filesystem::exists(path));

    AtomicFile::ResetTempNames();  // random names step around it
    AtomicFile::Write(path, "new");
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(ReadAll(left), "left by a crash");
}

TEST(AtomicFileTest, FailedWriteThrowsAndLeavesTheOldFileWhole) {
    ScopedPlatformSandbox sandbox;
    auto path = sandbox.Root() / "record";
    AtomicFile::Write(path, "old");
    // A folder sitting on the temporary name makes the write fail before the old file is touched.
    AtomicFile::FixTempNames("taken");
    std::filesystem::create_directory(AtomicFile::TempPathFor(path, "taken"));
    EXPECT_THROW(AtomicFile::Write(path, "new"), std::system_error);
    EXPECT_EQ(ReadAll(path), "old");
}

TEST(AtomicFileTest, FailedRenameRemovesTheTemporaryFile) {
    ScopedPlatformSandbox sandbox;
    auto target = sandbox.Root() / "occupied";
    std::filesystem::create_directories(target / "inside");  // a non-empty folder cannot be renamed over
    // Here the temporary file is written in full and only the rename fails, so this covers the
    // clean-up after that last step.
    EXPECT_THROW(AtomicFile::Write(target, "text"), std::system_error);
    EXPECT_EQ(FileNamesIn(sandbox.Root()), std::vector<std::string>{"occupied"});
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
}

TEST(AtomicFileTest, NeverWritesThroughALinkOnTheTemporaryName) {
    ScopedPlatformSandbox sandbox;
    auto outside = sandbox.Root() / "outside.txt";
    PlatformTestFiles::WriteAll(outside, "keep");
    auto path = sandbox.Root() / "record";
    AtomicFile::FixTempNames("linked");
    // Opening this name in the usual way would follow the link and overwrite outside.txt; creating
    // it as a new file fails on the link itself.
    std::filesystem::create_symlink(outside, AtomicFile::TempPathFor(path, "linked"));
    EXPECT_THROW(AtomicFile::Write(path, "new"), std::system_error);
    EXPECT_EQ(ReadAll(outside), "keep");
}

TEST(AtomicFileTest, TwoWritersOfOneFileNeverShareATemporaryFile) {
    ScopedPlatformSandbox sandbox;
    auto path = sandbox.Root() / "record";
    // Each writer's text is long enough that a shared temporary file would mix or cut them.
    const std::string texts[] = {std::string(64 * 1024, 'a'), std::string(48 * 1024, 'b')};
    std::atomic<int> failures = 0;
    std::vector<std::thread> writers;
    for (const std::string& text : texts) {
        // Each thread keeps its own copy of the text. The path and the counter are shared by
        // reference, so both must outlive the join below.
        writers.emplace_back([&, text] {
            for (int round = 0; round < 50; ++round) {
                // An exception that leaves a thread's function ends the whole program, so failures
                // are counted here and checked after the join.
                try {
                    AtomicFile::Write(path, text);
                } catch (const std::system_error&) {
                    ++failures;
                }
            }
        });
    }
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(failures, 0);
    const std::string last = ReadAll(path);
    // Either writer may finish last, so both texts are right. They differ in letter and length,
    // 65536 against 49152 bytes, so a mix or a cut matches neither.
    EXPECT_TRUE(last == texts[0] || last == texts[1]) << "a mixed file of " << last.size() << " bytes";
    EXPECT_EQ(FileNamesIn(sandbox.Root()), std::vector<std::string>{"record"});
}
