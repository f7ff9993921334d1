/*
 * Checks where the data folder, the configuration folder and the preference file are placed, from
 * the XDG variables, HOME and the installed application id. PersistentDataFolder::Path remembers
 * its first answer, so tests that change the environment or the id call ResetPath before asking
 * again. ScopedEnvironment is used for the variables and ScopedPlatformSandbox for the folders and
 * the id. The last tests cover the id itself: what happens without one, which names are refused
 * and how nested installs are undone.
 */
#include "engine/Platform/PersistentDataFolder.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Platform/UserFolders.h"

#include <gtest/gtest.h>

#include "support/ScopedEnvironment.h"

#include <optional>
#include <stdexcept>
#include <string>

using namespace Engine;
using TestSupport::ScopedEnvironment;

TEST(PersistentDataFolderTest, FollowsXdgDataHomeElseHomeAndIsResolvedOnce) {
    ScopedPlatformSandbox sandbox;
    ScopedEnvironment environment;
    UserFolders::InstallApplicationId("some-game");
    // Drops the path in use so that the next Path call works it out from the environment set
    // below.
    PersistentDataFolder::ResetPath();
    environment.Set("XDG_DATA_HOME", (sandbox.Root() / "xdg").string());
    EXPECT_EQ(PersistentDataFolder::Path(), sandbox.Root() / "xdg" / "some-game");
    environment.Set("XDG_DATA_HOME", "/elsewhere");
    UserFolders::InstallApplicationId("other-game");
    EXPECT_EQ(PersistentDataFolder::Path(), sandbox.Root() / "xdg" / "some-game");  // kept from first use

    environment.Set("HOME", sandbox.Root().string());
    // Unset, empty and relative values all count as no value, so each falls back to .local/share
    // under HOME.
    for (std::optional<std::string> ignored : {std::optional<std::string>{}, std::optional<std::string>{""},
                                               std::optional<std::string>{"relative/path"}}) {
        if (ignored) environment.Set("XDG_DATA_HOME", *ignored); else environment.Unset("XDG_DATA_HOME");
        PersistentDataFolder::ResetPath();
        // The id installed earlier shows up only now, because ResetPath made the folder be worked
        // out again.
        EXPECT_EQ(PersistentDataFolder::Path(), sandbox.Root() / ".local" / "share" / "other-game");
    }
    EXPECT_FALSE(std::filesystem::exists(sandbox.Root() / ".local"));  // finding it creates nothing
}

TEST(PersistentDataFolderTest, SetPathIsMadeAbsoluteAndCreateMakesIt) {
    ScopedPlatformSandbox sandbox;
    // The working folder belongs to the whole process, so it has to be put back. Declared after
    // the sandbox, this guard is destroyed first, and the process leaves the sandbox's root before
    // the sandbox ends.
    struct ScopedWorkingFolder {
        std::filesystem::path Old = std::filesystem::current_path();
        ~ScopedWorkingFolder() { std::filesystem::current_path(Old); }
    } working;
    std::filesystem::current_path(sandbox.Root());
    // The folder named relative does not exist; the path is still shortened to data under the
    // working folder.
    PersistentDataFolder::SetPath("relative/../data");
    EXPECT_EQ(PersistentDataFolder::Path(), sandbox.Root() / "data");
    EXPECT_EQ(PersistentDataFolder::Create(), sandbox.Root() / "data");
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.Root() / "data"));
}

TEST(PersistentDataFolderTest, LinksOnTheWayAreResolvedWhenSet) {
    ScopedPlatformSandbox sandbox;
    // Only the link's target exists, not data beneath it, so the existing part must be resolved
    // and the rest appended.
    std::filesystem::create_directories(sandbox.Root() / "real");
    std::filesystem::create_directory_symlink(sandbox.Root() / "real", sandbox.Root() / "link");
    PersistentDataFolder::SetPath(sandbox.Root() / "link" / "data");
    EXPECT_EQ(PersistentDataFolder::Path(), sandbox.Root() / "real" / "data");
}

TEST(UserFoldersTest, ConfigHomeFollowsXdgConfigHomeElseHome) {
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", "/custom/config");
    EXPECT_EQ(UserFolders::ConfigHome(), "/custom/config");
    environment.Unset("XDG_CONFIG_HOME").Set("HOME", "/home/player");
    EXPECT_EQ(UserFolders::ConfigHome(), "/home/player/.config");
}

TEST(UserFoldersTest, ThePreferenceFileLiesInTheApplicationsConfigurationFolder) {
    ScopedPlatformSandbox sandbox;
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", (sandbox.Root() / "xdg").string());
    UserFolders::InstallApplicationId("some-game");
    // Makes the store look its path up again from the variable and id set above.
    PreferenceStore::ResetPath();
    EXPECT_EQ(PreferenceStore::Path(), sandbox.Root() / "xdg" / "some-game" / "preferences.json");
}

// The engine has no application name of its own to fall back on: a guess would hide the saves.
TEST(UserFoldersTest, TheFoldersAreNotGuessedBeforeTheApplicationInstallsItsId) {
    ScopedPlatformSandbox sandbox;
    // The sandbox installs an id of its own, which has to go before the state without one can be
    // tested.
    UserFolders::UninstallApplicationId();
    // Paths already set would be returned without asking for the id, and nothing would throw.
    PersistentDataFolder::ResetPath();
    PreferenceStore::ResetPath();
    EXPECT_FALSE(UserFolders::HasApplicationId());
    EXPECT_THROW(UserFolders::ApplicationId(), std::logic_error);
    EXPECT_THROW(PersistentDataFolder::Path(), std::logic_error);
    EXPECT_THROW(PreferenceStore::Path(), std::logic_error);
    EXPECT_FALSE(PreferenceStore::Save());  // logged, not thrown: a setting is not worth a crash
}

TEST(UserFoldersTest, AnIdThatIsNoPlainFolderNameIsRefusedAndTheOldOneStays) {
    ScopedPlatformSandbox sandbox;
    UserFolders::InstallApplicationId("some-game");
    // The last id passes its length of 3 so that the null byte stays inside it instead of cutting
    // it down to a valid "a".
    for (const std::string& id : {std::string(""), std::string("."), std::string(".."), std::string("a/b"),
                                  std::string("/abs"), std::string("a\0b", 3)}) {
        EXPECT_THROW(UserFolders::InstallApplicationId(id), std::invalid_argument) << id;
        EXPECT_EQ(UserFolders::ApplicationId(), "some-game") << id;
    }
    // A leading dot is fine; it is the whole names "." and ".." that are refused.
    UserFolders::InstallApplicationId(".hidden-game");
    EXPECT_EQ(UserFolders::ApplicationId(), ".hidden-game");
}

TEST(UserFoldersTest, TheSandboxInstallsItsOwnIdAndGivesBackTheOneBefore) {
    // This holds only if tests run earlier in the same process left no id installed.
    ASSERT_FALSE(UserFolders::HasApplicationId());  // the test program installs none
    {
        ScopedPlatformSandbox sandbox;
        EXPECT_EQ(UserFolders::ApplicationId(), "sandboxed-application");
    }
    EXPECT_FALSE(UserFolders::HasApplicationId());
    UserFolders::InstallApplicationId("outer-game");
    {
        ScopedPlatformSandbox sandbox;
        EXPECT_EQ(UserFolders::ApplicationId(), "sandboxed-application");
    }
    EXPECT_EQ(UserFolders::ApplicationId(), "outer-game");
    // This id was installed outside any sandbox, so nothing else here would take it away before
    // the next test.
    UserFolders::UninstallApplicationId();
}
