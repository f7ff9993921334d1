/*
 * Checks how KeptFile sets a file aside under a timed name next to the original, by moving it with
 * KeepAside or by leaving it in place with KeepCopy. The fixture stops the clock at a fixed
 * second, so the tests can spell out whole file names and force clashes between them. Earlier kept
 * files must survive a clash, and a failure must throw without leaving anything new behind.
 */
#include "engine/Platform/KeptFile.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Core/Clock.h"
#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <system_error>

using namespace Engine;
using PlatformTestFiles::ReadAll;
using PlatformTestFiles::WriteAll;

namespace {

class KeptFileTest : public ::testing::Test {
protected:
    KeptFileTest() {
        // 27 December 2026, 16:33:07 UTC, which appears in the kept names as 20261227T163307Z.
        Clock.SetUtc(std::chrono::sys_days{std::chrono::year{2026} / 12 / 27} + std::chrono::hours{16} +
                     std::chrono::minutes{33} + std::chrono::seconds{7});
        // The qualified name is needed because the member Clock hides the engine's class here. The
        // engine is given the member's address, so the destructor must clear it before the member
        // is destroyed.
        Engine::Clock::Set(&Clock);
    }
    ~KeptFileTest() override { Engine::Clock::Set(nullptr); }

    ManualClock Clock;
    ScopedPlatformSandbox Sandbox;
};

} // namespace

TEST_F(KeptFileTest, MovesTheFileWholeToATimedNameBesideIt) {
    // The length of 13 is given because the text starts with a null byte, which would otherwise
    // end it.
    const std::string bytes("\x00\xff damaged \n\x01", 13);
    auto file = Sandbox.Root() / "Currencies";
    WriteAll(file, bytes);
    auto kept = KeptFile::KeepAside(file);
    EXPECT_EQ(kept, Sandbox.Root() / "Currencies.unreadable-20261227T163307Z");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadAll(kept), bytes);
    EXPECT_TRUE(KeptFile::IsKeptName(kept.filename().string()));
}

TEST_F(KeptFileTest, NeverReplacesAnEarlierKeptFile) {
    auto file = Sandbox.Root() / "Spells";
    std::vector<std::filesystem::path> kept;
    // The clock stands still, so all three files want the same name; the second and third get the
    // endings -2 and -3.
    for (const char* text : {"first", "second", "third"}) {
        WriteAll(file, text);
        kept.push_back(KeptFile::KeepAside(file));  // all within the same second
    }
    EXPECT_EQ(kept[1].filename(), "Spells.unreadable-20261227T163307Z-2");
    EXPECT_EQ(kept[2].filename(), "Spells.unreadable-20261227T163307Z-3");
    EXPECT_EQ(ReadAll(kept[0]), "first");
    EXPECT_EQ(ReadAll(kept[1]), "second");
    EXPECT_EQ(ReadAll(kept[2]), "third");
}

TEST_F(KeptFileTest, AFileThatIsNotThereOrCannotBeReachedThrowsAndNothingAppears) {
    EXPECT_THROW(KeptFile::KeepAside(Sandbox.Root() / "missing"), std::system_error);
    WriteAll(Sandbox.Root() / "plain", "a file, not a folder");
    try {
        KeptFile::KeepAside(Sandbox.Root() / "plain" / "Currencies");
        ADD_FAILURE() << "kept a file under a file";
    } catch (const std::system_error& error) {
        // The parent is a regular file, and the error must carry that cause rather than a general
        // failure.
        EXPECT_EQ(error.code(), std::errc::not_a_directory);
    }
    // The root holds just the file written above, so neither failed call left anything there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Sandbox.Root()), {}), 1);
    EXPECT_EQ(ReadAll(Sandbox.Root() / "plain"), "a file, not a folder");
}

TEST_F(KeptFileTest, RecognisesOnlyItsOwnNames) {
    EXPECT_TRUE(KeptFile::IsKeptName("Currencies.unreadable-20261227T163307Z"));
    EXPECT_TRUE(KeptFile::IsKeptName(".device-id.unreadable-20261227T163307Z-2"));
    // Refused in turn: no marker, no original name before the marker, no time after it, and a
    // temporary file's name.
    for (const char* name : {"Currencies", ".unreadable-20261227T163307Z", "Currencies.unreadable-", ".Currencies.tmp"}) {
        EXPECT_FALSE(KeptFile::IsKeptName(name)) << name;
    }
}

TEST_F(KeptFileTest, AKeptCopyLeavesTheFileInPlaceAndOutlivesItsReplacement) {
    auto file = Sandbox.Root() / "AudioSettings";
    WriteAll(file, "original");
    // Takes the name the copy would want first, which pushes the copy to -2.
    WriteAll(Sandbox.Root() / "AudioSettings.unreadable-20261227T163307Z", "an earlier one");
    auto kept = KeptFile::KeepCopy(file);
    EXPECT_EQ(kept.filename(), "AudioSettings.unreadable-20261227T163307Z-2");
    EXPECT_EQ(ReadAll(file), "original");
    EXPECT_EQ(ReadAll(kept), "original");
    // Replaced by a rename, as a save does: the kept name still holds the old bytes.
    WriteAll(Sandbox.Root() / "new", "mended");
    std::filesystem::rename(Sandbox.Root() / "new", file);
    EXPECT_EQ(ReadAll(kept), "original");
    EXPECT_EQ(ReadAll(Sandbox.Root() / "AudioSettings.unreadable-20261227T163307Z"), "an earlier one");
    EXPECT_THROW(KeptFile::KeepCopy(Sandbox.Root() / "missing"), std::system_error);
}
