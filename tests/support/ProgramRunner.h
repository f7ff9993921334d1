#pragma once
#include "BuildPaths.h"
#include "engine/Render/Bitmap.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

struct ProgramResult {
    bool Started = false;
    bool TimedOut = false;
    int ExitCode = -1;  // -1 unless the program exited by itself
    int Signal = 0;     // the signal that ended it, if any
    std::string Output; // standard output and standard error, interleaved
    std::string Error;  // why it could not be started

    bool ExitedWith(int code) const { return Started && !TimedOut && Signal == 0 && ExitCode == code; }
};

// Runs a program directly (no shell: arguments go through as they are), with its output
// captured and a time limit after which it is killed. By default it runs the game's own binary
// with SDL's offscreen video and silent audio, so that it needs no display or sound card, and
// with the leak check's suppressions for the system's libraries (scripts/lsan-suppressions.txt).
//
//     TestSupport::TemporaryFolder folder;
//     const auto run = ProgramRunner::GameScreenshot(folder / "shot.png", 3.0).Run();
//     ASSERT_TRUE(run.ExitedWith(0)) << run.Output;
//     const auto shot = ProgramRunner::LoadPng(folder / "shot.png");
//     ASSERT_TRUE(shot);  // then look for the intro bar with TestSupport::CountPixelsNear
// A program started by ProgramRunner::Start that the test lets run while it does something else.
// Its output is read when the test waits for it; if the test never does, it is killed when this
// goes.
class RunningProgram {
public:
    RunningProgram() = default;
    RunningProgram(RunningProgram&& other) noexcept;
    RunningProgram& operator=(RunningProgram&& other) noexcept;
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();

    bool Started() const { return _pid > 0; }
    // Whether it has not ended yet (and has not been waited for).
    bool IsRunning() const;
    // Asks it to quit (SIGTERM), as the desktop would.
    void Terminate() const;
    // Until it ends or its time limit passes (then it is killed).
    ProgramResult Wait();

private:
    friend class ProgramRunner;
    RunningProgram(int pid, int output, std::chrono::steady_clock::time_point deadline);

    int _pid = -1;
    int _output = -1;
    std::chrono::steady_clock::time_point _deadline;
};

class ProgramRunner {
public:
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{60000};

    explicit ProgramRunner(std::filesystem::path binary = SPELLWAY_BINARY);

    // The game run for `seconds`, writing its last frame to `screenshot`.
    static ProgramRunner GameScreenshot(const std::filesystem::path& screenshot, double seconds);
    // The PNG as RGBA pixels, or nothing when it cannot be read.
    static std::optional<Engine::Bitmap> LoadPng(const std::filesystem::path& path);

    ProgramRunner& Arguments(std::vector<std::string> arguments);
    // On top of this process's environment.
    ProgramRunner& SetEnvironment(std::string name, std::string value);
    ProgramRunner& UnsetEnvironment(std::string name);
    ProgramRunner& Timeout(std::chrono::milliseconds timeout);
    // Runs it as another user (through setpriv), so that a test run as root can still show what
    // a player's permissions stop. Only root may switch users.
    ProgramRunner& AsUser(unsigned uid, unsigned gid);

    ProgramResult Run() const;
    // Starts it and returns at once; `error` says why it could not start.
    RunningProgram Start(std::string& error) const;

private:
    std::vector<std::string> BuildEnvironment() const;

    std::filesystem::path _binary;
    std::vector<std::string> _arguments;
    std::vector<std::pair<std::string, std::optional<std::string>>> _environment;
    std::chrono::milliseconds _timeout = DEFAULT_TIMEOUT;
    std::optional<std::pair<unsigned, unsigned>> _user;
};

} // namespace TestSupport
