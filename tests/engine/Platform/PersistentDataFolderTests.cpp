#include "engine/Platform/PersistentDataFolder.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Platform/UserFolders.h"

#include <gtest/gtest.h>

#include "support/ScopedEnvironment.h"

#include <optional>
#include <string>

using namespace Engine;
using TestSupport::ScopedEnvironment;

TEST(PersistentDataFolderTest, FollowsXdgDataHomeElseHomeAndIsResolvedOnce) {
    ScopedPlatformSandbox sandbox;
    ScopedEnvironment environment;
    PersistentDataFolder::ResetPath();
    environment.Set("XDG_DATA_HOME", (sandbox.Root() / "xdg").string());
    EXPECT_EQ(PersistentDataFolder::Path(), sandbox.Root() / "xdg" / "spellway");
    environment.Set("XDG_DATA_HOME", "/elsewhere");
    EXPECT_EQ(PersistentDataFolder::Path(), sandbox.Root() / "xdg" / "spellway");  // kept from first use

    environment.Set("HOME", sandbox.Root().string());
    for (std::optional<std::string> ignored : {std::optional<std::string>{}, std::optional<std::string>{""},
                                               std::optional<std::string>{"relative/path"}}) {
        if (ignored) environment.Set("XDG_DATA_HOME", *ignored); else environment.Unset("XDG_DATA_HOME");
        PersistentDataFolder::ResetPath();
        EXPECT_EQ(PersistentDataFolder::Path(), sandbox.Root() / ".local" / "share" / "spellway");
    }
    EXPECT_FALSE(std::filesystem::exists(sandbox.Root() / ".local"));  // finding it creates nothing
}

TEST(PersistentDataFolderTest, SetPathIsMadeAbsoluteAndCreateMakesIt) {
    ScopedPlatformSandbox sandbox;
    struct ScopedWorkingFolder {
        std::filesystem::path Old = std::filesystem::current_path();
        ~ScopedWorkingFolder() { std::filesystem::current_path(Old); }
    } working;
    std::filesystem::current_path(sandbox.Root());
    PersistentDataFolder::SetPath("relative/../data");
    EXPECT_EQ(PersistentDataFolder::Path(), sandbox.Root() / "data");
    EXPECT_EQ(PersistentDataFolder::Create(), sandbox.Root() / "data");
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.Root() / "data"));
}

TEST(PersistentDataFolderTest, LinksOnTheWayAreResolvedWhenSet) {
    ScopedPlatformSandbox sandbox;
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
