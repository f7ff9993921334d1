// Saves killed mid-write leave their temporary files behind; the next start of the desktop
// program clears them away.
#include "GameRuntime.h"

#include "engine/Platform/AtomicFile.h"

#include "engine/Platform/PlatformTestFiles.h"
#include "support/DesktopGame.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

using TestSupport::ProgramRunner;

int Temporaries(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += Engine::AtomicFile::IsTempName(entry.path().filename().string());
    }
    return count;
}

// A process that saves a large record over and over, killed while a save is under way (as far
// as a test can tell: once its temporary file is seen). Whether it left one depends on the
// moment; the left-over files of the other kills are certain.
void KillASavingProcess(const std::filesystem::path& folder) {
    const std::string record(8 << 20, 'x');
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            for (;;) Engine::AtomicFile::Write(folder / "Currencies", record);
        } catch (...) {
        }
        ::_exit(1);
    }
    // Looks for it a bounded number of times; nothing below depends on having seen it.
    for (int look = 0; look < 20000 && Temporaries(folder) == 0; ++look) ::usleep(1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
}

} // namespace

TEST(DesktopKilledSave, OneStartAfterFiveHundredKilledSavesLeavesNoTemporaryFile) {
    TestSupport::TemporaryFolder folder;
    const auto data = folder.Path() / "data" / GameRuntime::APPLICATION_ID;
    std::filesystem::create_directories(data);
    const char* keys[] = {"Currencies", "AudioSettings", "LevelsData", "CameraZOffset", "LastDailyEventTime"};
    for (int i = 0; i < 499; ++i) {
        auto temp = Engine::AtomicFile::TempPathFor(data / keys[i % 5], fmt::format("{:016x}", 0x2545f4914f6cdd1dull * (i + 1)));
        PlatformTestFiles::WriteAll(temp, std::string(static_cast<std::size_t>(i % 7) * 100, 'x'));
    }
    KillASavingProcess(data);
    ASSERT_GE(Temporaries(data), 499);

    ProgramRunner runner = TestSupport::DesktopGame(folder);
    runner.Arguments({"--quit-after-frames", "120"});
    const auto run = runner.Run();
    ASSERT_TRUE(run.ExitedWith(0)) << run.Output;
    EXPECT_EQ(Temporaries(data), 0) << run.Output;
    EXPECT_NE(run.Output.find("unfinished saves from " + data.string()), std::string::npos) << run.Output;
}
