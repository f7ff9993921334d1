// Runs the desktop program itself, offscreen and silent, and looks at what it drew.
#include "support/PixelChecks.h"
#include "support/DesktopGame.h"

#include "engine/Platform/DataFolderLock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <map>

namespace {

using TestSupport::DesktopGame;
using TestSupport::ProgramRunner;

// The intro bar's track colour in content/ui/windows.json.
constexpr glm::u8vec4 BAR_TRACK{13, 19, 34, 255};

std::filesystem::path DataFolder(const TestSupport::TemporaryFolder& folder) { return folder.Path() / "data" / "spellway"; }

// Whether some process holds a whole-file lock on `file`, as the system lists them.
bool IsLocked(const std::filesystem::path& file) {
    struct stat info{};
    if (::stat(file.c_str(), &info) != 0) return false;
    const std::string id = fmt::format(" {:02x}:{:02x}:{} ", major(info.st_dev), minor(info.st_dev), info.st_ino);
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find("FLOCK") != std::string::npos && (line + " ").find(id) != std::string::npos) return true;
    }
    return false;
}

// The first copy's start-up, however slow the machine: only a program that never gets there fails.
bool WaitUntilLocked(const std::filesystem::path& file, const TestSupport::RunningProgram& program) {
    const auto giveUp = std::chrono::steady_clock::now() + ProgramRunner::DEFAULT_TIMEOUT;
    while (program.IsRunning() && std::chrono::steady_clock::now() < giveUp) {
        if (IsLocked(file)) return true;
        ::usleep(20000);
    }
    return false;
}

// Every entry under `folder` with its size and modification time.
std::map<std::string, std::string> Listing(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat info{};
        ::lstat(entry.path().c_str(), &info);
        entries[entry.path().string()] = fmt::format("{} {}.{}", info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    }
    return entries;
}

TEST(DesktopSmoke, TheProgramOpensOffscreenAndShowsTheIntroBar) {
    TestSupport::TemporaryFolder folder;
    const auto shot = folder.Path() / "intro.png";
    // The services start one per frame, so a few frames in the intro is still up.
    const auto run = DesktopGame(folder).Arguments({"--quit-after-frames", "6", "--screenshot", shot.string()}).Run();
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
    const auto run = DesktopGame(folder).SetEnvironment("SDL_VIDEODRIVER", "nosuchdisplay").Run();
    EXPECT_TRUE(run.ExitedWith(1)) << run.Output;
    EXPECT_NE(run.Output.find("No display available"), std::string::npos) << run.Output;
}

TEST(DesktopSmoke, ASecondCopyOnTheSameDataFolderSaysSoAndTheFirstRunsOn) {
    TestSupport::TemporaryFolder folder;
    std::string error;
    auto first = DesktopGame(folder).Start(error);
    ASSERT_TRUE(first.Started()) << error;
    ASSERT_TRUE(WaitUntilLocked(DataFolder(folder) / Engine::DataFolderLock::LOCK_FILE, first)) << first.Wait().Output;

    const auto second = DesktopGame(folder).Run();
    EXPECT_TRUE(second.ExitedWith(1)) << second.Output;
    EXPECT_NE(second.Output.find("already running on the data folder "), std::string::npos) << second.Output;
    EXPECT_TRUE(first.IsRunning());

    // Quits as asked; before its window is open a request to quit still ends it by the signal.
    first.Terminate();
    const auto firstRun = first.Wait();
    EXPECT_TRUE(firstRun.ExitedWith(0) || firstRun.Signal == SIGTERM) << firstRun.Output;
    EXPECT_EQ(firstRun.Output.find("already running"), std::string::npos) << firstRun.Output;
}

TEST(DesktopSmoke, ACopyThatFindsTheFolderLockedTouchesNoFile) {
    TestSupport::TemporaryFolder folder;
    std::filesystem::create_directories(DataFolder(folder));
    std::ofstream(DataFolder(folder) / "Currencies") << "a save of the copy that runs";
    const auto lock = Engine::DataFolderLock::Take(DataFolder(folder));  // this process plays the first copy
    ASSERT_EQ(lock.State(), Engine::DataFolderLock::Status::Held) << lock.Error();
    const auto before = Listing(folder.Path());

    const auto run = DesktopGame(folder).Run();
    EXPECT_TRUE(run.ExitedWith(1)) << run.Output;
    EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 1) << run.Output;
    EXPECT_EQ(Listing(folder.Path()), before);
}

} // namespace
