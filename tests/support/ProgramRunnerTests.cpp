/*
 * Checks ProgramRunner against small system programs whose behaviour is known, so the game itself
 * isn't needed. Each test builds a runner, runs it to its end and looks at the result's output,
 * exit code, flags or error text.
 */
#include "support/ProgramRunner.h"
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using TestSupport::ProgramRunner;
using namespace std::chrono_literals;

namespace {

TEST(ProgramRunnerTest, PassesArgumentsAsTheyAreAndCapturesOutputAndExitCode) {
    // A shell would split this and run the second half.
    const auto echoed = ProgramRunner("/bin/echo").Arguments({"a; echo b", "$HOME"}).Run();
    EXPECT_TRUE(echoed.ExitedWith(0)) << echoed.Error;
    // echo joins its two arguments with one space, so the semicolon and the unexpanded $HOME show
    // that no shell touched them.
    EXPECT_EQ(echoed.Output, "a; echo b $HOME\n");

    const auto failed = ProgramRunner("/bin/false").Run();
    EXPECT_TRUE(failed.ExitedWith(1));
}

TEST(ProgramRunnerTest, RunsWithOffscreenVideoSilentAudioAndChosenEnvironment) {
    const auto result = ProgramRunner("/usr/bin/env")
                            .SetEnvironment("SPELLWAY_RUNNER_CHECK", "yes")
                            .UnsetEnvironment("HOME")
                            .Run();
    ASSERT_TRUE(result.ExitedWith(0)) << result.Error;
    // The last entry is searched for without its variable's name, since inherited options may
    // stand before it on the line.
    for (const char* line : {"SDL_VIDEODRIVER=offscreen\n", "SDL_AUDIODRIVER=dummy\n", "SPELLWAY_RUNNER_CHECK=yes\n",
                             "suppressions=" SPELLWAY_LSAN_SUPPRESSIONS "\n"}) {
        EXPECT_NE(result.Output.find(line), std::string::npos) << line;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(SPELLWAY_LSAN_SUPPRESSIONS));
    // Looks for HOME only at the start of a line, so that a variable such as JAVA_HOME doesn't
    // count.
    EXPECT_FALSE(result.Output.starts_with("HOME=") || result.Output.find("\nHOME=") != std::string::npos);
}

TEST(ProgramRunnerTest, KillsAProgramThatOutlivesItsTimeout) {
    const auto started = std::chrono::steady_clock::now();
    const auto result = ProgramRunner("/bin/sleep").Arguments({"30"}).Timeout(200ms).Run();
    EXPECT_TRUE(result.Started);
    EXPECT_TRUE(result.TimedOut);
    EXPECT_FALSE(result.ExitedWith(0));
    // Far above the 200 ms limit to allow for a slow machine, yet well below the 30 s sleep, so
    // passing means the program was cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

TEST(ProgramRunnerTest, SaysWhyAMissingProgramDidNotStart) {
    const auto result = ProgramRunner("/no/such/program").Run();
    EXPECT_FALSE(result.Started);
    EXPECT_NE(result.Error.find("could not start /no/such/program"), std::string::npos) << result.Error;
}

} // namespace
