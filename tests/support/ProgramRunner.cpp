/*
 * Starts a program as a child process with its standard output and error on one pipe, gathers what
 * it prints and reports how it ended. The setters store arguments, environment changes, time limit
 * and user; Start turns them into argv and envp, spawns the child and hands its pid and the pipe's
 * read end to a RunningProgram. Run is Start followed by Wait. One deadline, fixed at the start,
 * covers both reading the output and waiting for the exit. A pid of -1 marks an object that holds
 * no child.
 */
#include "support/ProgramRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stb_image.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <utility>

extern char** environ;

namespace TestSupport {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The pointers lead into the strings themselves, so the vector must outlive them and stay
// unchanged until the spawn. The closing null is how posix_spawn finds the end of argv and envp.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Clamped at 0 because poll takes a negative timeout as "wait for ever": 250 ms past the deadline
// gives 0, not -250.
int MillisecondsLeft(SteadyClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads the child's output until it closes it or the deadline passes. Returns false on timeout.
bool ReadUntilClosed(int fd, SteadyClock::time_point deadline, std::string& output) {
    char buffer[4096];
    while (true) {
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, MillisecondsLeft(deadline));
        // A signal only interrupts the wait; the next round computes the time left afresh, so
        // interruptions don't extend the deadline.
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // A count of 0 means that no write end is open any more. A process the child started can
        // hold one open after the child itself has ended, and reading then goes on until the
        // deadline.
        if (count <= 0) return true;
        output.append(buffer, static_cast<std::size_t>(count));
    }
}

// Waits for the child to end; false when the deadline passes first.
bool WaitForExit(pid_t pid, SteadyClock::time_point deadline, int& status) {
    while (true) {
        // waitpid has no time limit of its own, so this looks without blocking and sleeps 5 ms
        // between looks. The look comes before the deadline check, so a child that has already
        // ended is collected even when the time is up.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return true;
        if (done < 0 && errno != EINTR) return true;
        if (SteadyClock::now() >= deadline) return false;
        usleep(5000);
    }
}

} // namespace

ProgramRunner::ProgramRunner(std::filesystem::path binary) : _binary(std::move(binary)) {
    SetEnvironment("SDL_VIDEODRIVER", "offscreen");
    SetEnvironment("SDL_AUDIODRIVER", "dummy");
    // A sanitized program checks its leaks, except those inside the system's libraries.
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    // Sanitizer options are separated by colons: an inherited "verbosity=1" becomes
    // "verbosity=1:suppressions=...", while an unset or empty variable adds no colon.
    const std::string inherited = leakOptions && *leakOptions ? std::string(leakOptions) + ":" : "";
    SetEnvironment("LSAN_OPTIONS", inherited + "suppressions=" + SPELLWAY_LSAN_SUPPRESSIONS);
}

ProgramRunner ProgramRunner::GameScreenshot(const std::filesystem::path& screenshot, double seconds) {
    ProgramRunner runner;
    runner.Arguments({"--quit-after-seconds", fmt::format("{}", seconds), "--screenshot", screenshot.string()});
    return runner;
}

std::optional<Engine::Bitmap> ProgramRunner::LoadPng(const std::filesystem::path& path) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever channels the file has, which the copy of
    // ByteCount() bytes below relies on.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    Engine::Bitmap image(width, height);
    std::memcpy(image.Data(), pixels, image.ByteCount());
    stbi_image_free(pixels);
    return image;
}

ProgramRunner& ProgramRunner::Arguments(std::vector<std::string> arguments) {
    _arguments = std::move(arguments);
    return *this;
}

ProgramRunner& ProgramRunner::SetEnvironment(std::string name, std::string value) {
    // Drops an earlier change of the same name, so each name has one entry and the last call wins,
    // also over the constructor's defaults.
    std::erase_if(_environment, [&](const auto& entry) { return entry.first == name; });
    _environment.emplace_back(std::move(name), std::move(value));
    return *this;
}

ProgramRunner& ProgramRunner::UnsetEnvironment(std::string name) {
    std::erase_if(_environment, [&](const auto& entry) { return entry.first == name; });
    // The entry without a value has to stay in the list: it is what makes BuildEnvironment leave
    // out the inherited variable.
    _environment.emplace_back(std::move(name), std::nullopt);
    return *this;
}

ProgramRunner& ProgramRunner::Timeout(std::chrono::milliseconds timeout) {
    _timeout = timeout;
    return *this;
}

// Inherited lines whose name has a change are left out, then the changes that have a value are
// added. With HOME=/root inherited and the changes HOME (no value) and A ("1"), HOME disappears
// and A=1 comes last.
std::vector<std::string> ProgramRunner::BuildEnvironment() const {
    std::vector<std::string> result;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view line(*entry);
        const std::string_view name = line.substr(0, line.find('='));
        bool replaced = false;
        for (const auto& change : _environment) replaced = replaced || change.first == name;
        if (!replaced) result.emplace_back(line);
    }
    for (const auto& [name, value] : _environment) {
        if (value) result.push_back(name + "=" + *value);
    }
    return result;
}

ProgramRunner& ProgramRunner::AsUser(unsigned uid, unsigned gid) {
    _user = {uid, gid};
    return *this;
}

RunningProgram ProgramRunner::Start(std::string& error) const {
    std::vector<std::string> argumentStrings;
    if (_user) {
        // setpriv replaces itself with the program: the pid and the output stay the program's.
        argumentStrings = {"/usr/bin/setpriv", fmt::format("--reuid={}", _user->first),
                           fmt::format("--regid={}", _user->second), "--clear-groups", "--"};
    }
    argumentStrings.push_back(_binary.string());
    argumentStrings.insert(argumentStrings.end(), _arguments.begin(), _arguments.end());
    std::vector<std::string> environmentStrings = BuildEnvironment();
    // Taken only once both lists are complete, since a later insertion could move the strings and
    // leave the pointers dangling.
    std::vector<char*> argv = PointersTo(argumentStrings);
    std::vector<char*> envp = PointersTo(environmentStrings);

    int pipeEnds[2];
    // O_CLOEXEC keeps both pipe ends out of other programs started meanwhile; a write end
    // inherited there would hold back the end of this output. The copies made by dup2 below don't
    // carry the flag, so the child keeps its output.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = fmt::format("pipe: {}", std::strerror(errno));
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that reads its input gets end-of-file at once instead of waiting on the test's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t pid = 0;
    // The path is used as given, without a search through PATH. The error comes back as the return
    // value, not in errno.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end, or the read would not see the output end and each
    // Wait would last until the deadline.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        error = fmt::format("could not start {}: {}", argumentStrings[0], std::strerror(spawned));
        return {};
    }
    // The limit counts from here, so time the test spends before calling Wait is part of it.
    return RunningProgram(pid, pipeEnds[0], SteadyClock::now() + _timeout);
}

ProgramResult ProgramRunner::Run() const {
    ProgramResult result;
    RunningProgram program = Start(result.Error);
    if (!program.Started()) return result;
    return program.Wait();
}

RunningProgram::RunningProgram(int pid, int output, SteadyClock::time_point deadline)
    : _pid(pid), _output(output), _deadline(deadline) {}

RunningProgram::RunningProgram(RunningProgram&& other) noexcept
    : _pid(std::exchange(other._pid, -1)), _output(std::exchange(other._output, -1)), _deadline(other._deadline) {}

RunningProgram& RunningProgram::operator=(RunningProgram&& other) noexcept {
    if (this != &other) {
        // The child held so far is killed and collected first; overwriting its pid and pipe would
        // leave it running with nobody to wait for it.
        if (Started()) {
            kill(_pid, SIGKILL);
            Wait();
        }
        _pid = std::exchange(other._pid, -1);
        _output = std::exchange(other._output, -1);
        _deadline = other._deadline;
    }
    return *this;
}

RunningProgram::~RunningProgram() {
    if (!Started()) return;
    kill(_pid, SIGKILL);
    Wait();
}

bool RunningProgram::IsRunning() const {
    // WNOWAIT: only look, so that Wait still collects the status.
    siginfo_t info{};
    // waitid returns 0 whether or not the child has ended; with WNOHANG, si_pid stays 0 only while
    // there is nothing to report.
    return Started() && waitid(P_PID, static_cast<id_t>(_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

void RunningProgram::Terminate() const {
    if (Started()) kill(_pid, SIGTERM);
}

// Reads before it waits for the exit, because a child that fills the pipe blocks until someone
// empties it. Afterwards the object holds no child, so a second call returns a result with Started
// false.
ProgramResult RunningProgram::Wait() {
    ProgramResult result;
    if (!Started()) return result;
    result.Started = true;
    int status = 0;
    const bool closed = ReadUntilClosed(_output, _deadline, result.Output);
    close(_output);
    if (!closed || !WaitForExit(_pid, _deadline, status)) {
        result.TimedOut = true;
        kill(_pid, SIGKILL);
        // This wait may block: SIGKILL can't be caught or ignored, and collecting the child leaves
        // no zombie.
        waitpid(_pid, &status, 0);
    }
    _pid = -1;
    _output = -1;
    // After a timeout ExitCode stays -1, even if the program managed to exit just before the kill.
    if (WIFEXITED(status) && !result.TimedOut) result.ExitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
    return result;
}

} // namespace TestSupport
