// The test program's entry: every test runs headless, and the tests that drive OpenGL (those of
// the renderer, and any file named ...GLTests.cpp) run without leak checks, since Mesa keeps a
// few allocations until the process ends.
#include "GameRuntime.h"

#include "engine/Platform/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class GLLeakChecksOff : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
#if defined(__SANITIZE_ADDRESS__)
        const std::string file = info.file();
        if (file.find("/tests/engine/Render/") != std::string::npos || file.ends_with("GLTests.cpp")) __lsan_disable();
#else
        (void)info;
#endif
    }
};

// Every test draws the same random numbers on every run, whatever ran before it in the same
// process: a wandering enemy or a shuffled map that breaks a test breaks it every time, and the
// failure can be replayed alone.
class RepeatableRandom : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        const std::string name = std::string(info.test_suite_name()) + "." + info.name();
        Engine::Random::Seed(static_cast<std::uint32_t>(std::hash<std::string>{}(name)));
    }
};

} // namespace

int main(int argc, char** argv) {
    // Kept when set, so that a developer can watch a test on a real display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game's name and content, as the program installs them before anything else.
    Engine::ApplicationInfo::Install(GameRuntime::Info());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new GLLeakChecksOff);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RepeatableRandom);
    return RUN_ALL_TESTS();
}
