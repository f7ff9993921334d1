// Runs the desktop program itself on an empty data folder that it may read but not write.
#include "GameRuntime.h"

#include "support/DesktopGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using TestSupport::ErrorLines;

// Permissions do not stop root: run as root, the test hands the folders to an unprivileged user
// and plays the game as that user.
// A fresh player: the start-up goes on into the first run though not even its start is saved.
TEST(DesktopReadOnlyDataFolder, TheFirstRunIsReachedWithOneErrorForEachStartUpSaveAndNothingIsWritten) {
    constexpr unsigned NOBODY = 65534;
    TestSupport::TemporaryFolder folder;
    const std::filesystem::path data = folder.Path() / "data" / GameRuntime::APPLICATION_ID;
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(folder.Path() / "config");
    TestSupport::ProgramRunner game = TestSupport::DesktopGame(folder);
    game.Arguments({"--quit-after-frames", "120"});
    if (::geteuid() == 0) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
            ASSERT_EQ(::chown(entry.path().c_str(), NOBODY, NOBODY), 0) << entry.path();
        ASSERT_EQ(::chown(folder.Path().c_str(), NOBODY, NOBODY), 0);
        game.AsUser(NOBODY, NOBODY);
    }
    using std::filesystem::perms;
    std::filesystem::permissions(data, perms::owner_read | perms::owner_exec);
    const auto run = game.Run();
    std::filesystem::permissions(data, perms::owner_all);

    ASSERT_TRUE(run.ExitedWith(0)) << run.Output;
    EXPECT_NE(run.Output.find("GamePlay scene loaded"), std::string::npos) << run.Output;
    // The start-up's saves are the campaign's, the endless runs' allowance of stars and the
    // tutorial's start.
    EXPECT_TRUE(ErrorLines(run.Output, "saved").size() == 3 && ErrorLines(run.Output, "[LevelsData]").size() == 1 &&
                ErrorLines(run.Output, "[EndlessStarsAvailableForPickup] could not be saved").size() == 1 &&
                ErrorLines(run.Output, "[TutorialData] could not be saved").size() == 1)
        << run.Output;
    const auto errors = ErrorLines(run.Output, "[LevelsData] could not be saved");
    ASSERT_EQ(errors.size(), 1u) << run.Output;
    EXPECT_NE(errors[0].find(data.string()), std::string::npos) << errors[0];
    EXPECT_TRUE(std::filesystem::is_empty(data));
}
