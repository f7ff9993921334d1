// Runs the desktop program itself, offscreen and silent, and looks at what it drew.
#include "support/PixelChecks.h"
#include "support/ProgramRunner.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::ProgramRunner;

// The intro bar's track colour in content/ui/windows.json.
constexpr glm::u8vec4 BAR_TRACK{13, 19, 34, 255};

ProgramRunner Game(const TestSupport::TemporaryFolder& folder) {
    ProgramRunner runner;
    // Its saves and settings go to the test's folder, never the user's.
    runner.SetEnvironment("XDG_DATA_HOME", (folder.Path() / "data").string())
        .SetEnvironment("XDG_CONFIG_HOME", (folder.Path() / "config").string());
    return runner;
}

TEST(DesktopSmoke, TheProgramOpensOffscreenAndShowsTheIntroBar) {
    TestSupport::TemporaryFolder folder;
    const auto shot = folder.Path() / "intro.png";
    // The services start one per frame, so a few frames in the intro is still up.
    const auto run = Game(folder).Arguments({"--quit-after-frames", "6", "--screenshot", shot.string()}).Run();
    ASSERT_TRUE(run.ExitedWith(0)) << run.Output;
    const auto image = ProgramRunner::LoadPng(shot);
    ASSERT_TRUE(image);
    int trackPixels = 0;
    // The bar's band, below the title: a long dark track across the middle of the screen.
    for (int y = image->Height() * 68 / 100; y < image->Height() * 78 / 100; ++y) {
        for (int x = 0; x < image->Width(); ++x) trackPixels += TestSupport::ChannelsNear(image->Pixel(x, y), BAR_TRACK, 3);
    }
    EXPECT_GT(trackPixels, image->Width() / 3 * 10) << "no intro bar in the screenshot";
    EXPECT_EQ(run.Output.find("[error]"), std::string::npos) << run.Output;
}

TEST(DesktopSmoke, WithoutADisplayTheProgramSaysSoAndFails) {
    TestSupport::TemporaryFolder folder;
    const auto run = Game(folder).SetEnvironment("SDL_VIDEODRIVER", "nosuchdisplay").Run();
    EXPECT_TRUE(run.ExitedWith(1)) << run.Output;
    EXPECT_NE(run.Output.find("No display available"), std::string::npos) << run.Output;
}

} // namespace
