#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Sound/AudioDevice.h"
#include "engine/Sound/AudioSource.h"
#include "engine/Sound/AudioSynthesizer.h"
#include "engine/Sound/AudioSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

using namespace Engine;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

std::shared_ptr<const AudioClip> Beep(float seconds) {
    SynthPart tone;
    tone.Frequency = 880;
    tone.Duration = seconds;
    return AudioSynthesizer::Synthesize("Beep", SynthRecipe{{tone}});
}

// The dummy driver plays in real time on its own thread: the wait ends as soon as the voice
// does, and the limit is only there for a device that never plays, however busy the machine.
bool BecomesSilent(const AudioDevice& device, VoiceId voice) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!device.IsActive(voice)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(AudioDeviceTest, OpensOnTheDummyDriverAndPlaysClipsThatLoopOrEnd) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    AudioDevice device;
    ASSERT_TRUE(device.Open());
    EXPECT_EQ(device.DriverName(), "dummy");

    VoiceId loop = device.Start(Beep(0.05f), true);
    VoiceId once = device.Start(Beep(0.05f), false);
    ASSERT_NE(loop, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(device.IsActive(loop));
    device.SetGains(loop, 0.2f, 0.6f);
    EXPECT_TRUE(BecomesSilent(device, once)) << "a clip that does not loop ends by itself";
    EXPECT_TRUE(device.IsActive(loop));

    // More voices than channels: the device makes room instead of dropping sounds.
    std::vector<VoiceId> voices;
    for (int i = 0; i < AudioDevice::INITIAL_MIXING_CHANNELS + 4; ++i) voices.push_back(device.Start(Beep(1), true));
    for (VoiceId voice : voices) EXPECT_TRUE(device.IsActive(voice));

    device.Stop(loop);
    EXPECT_FALSE(device.IsActive(loop));
    device.Stop(loop);  // a stale id touches nothing
    for (VoiceId voice : voices) EXPECT_TRUE(device.IsActive(voice));
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.Start(Beep(0.1f), false), 0u);
}

TEST(AudioDeviceTest, AClipStillBeingSynthesisedPlaysAtOnceWithItsOwnSamples) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    AudioDevice device;
    ASSERT_TRUE(device.Open());
    SynthPart tone;
    tone.Frequency = 660;
    tone.Duration = 0.5f;
    auto clip = AudioSynthesizer::SynthesizeLater("Early", SynthRecipe{{tone}});
    ASSERT_FALSE(clip->IsReady());
    VoiceId voice = device.Start(clip, true);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(device.IsActive(voice));
    EXPECT_TRUE(clip->IsReady());
    EXPECT_EQ(clip->Samples(), AudioSynthesizer::Synthesize("Early", SynthRecipe{{tone}})->Samples());
}

TEST(AudioDeviceTest, FallsBackToTheDummyDriverWhenTheDeviceDoesNotOpen) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    ScopedLogCapture log;
    AudioDevice device;
    ASSERT_TRUE(device.Open());
    EXPECT_EQ(device.DriverName(), "dummy");
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "trying the dummy driver"));

    AudioDevice second;
    EXPECT_FALSE(second.Open()) << "one device at a time";
    device.Close();
    EXPECT_TRUE(second.Open());
}

TEST(AudioDeviceTest, SourcesPlayThroughTheDeviceInTheFrameLoop) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    Application app;
    auto device = std::make_unique<AudioDevice>();
    ASSERT_TRUE(device->Open());
    AudioDevice& opened = *device;
    AudioSystem audio(std::move(device));
    app.AddSystem(audio);

    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.Clip = Beep(0.2f);
    source.Play();
    app.Tick(0.05f);
    ASSERT_EQ(audio.PlayingSources().size(), 1u);
    EXPECT_TRUE(opened.IsOpen());
    app.TickFor(0.3f, 0.05f);
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
