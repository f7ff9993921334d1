#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Sound/AudioDevice.h"
#include "engine/Sound/AudioSource.h"
#include "engine/Sound/AudioSynthesizer.h"
#include "engine/Sound/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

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

// The frames the open device's mixer has mixed since this was made, counted in its own thread
// after each buffer: a test waits on the device's progress, not on the clock, so a slow or busy
// machine only makes it take longer.
class MixedFrames {
public:
    MixedFrames() {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
            _bytesPerFrame = static_cast<long>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        }
        Mix_SetPostMix(&MixedFrames::Count, this);
    }
    ~MixedFrames() { Mix_SetPostMix(nullptr, nullptr); }
    MixedFrames(const MixedFrames&) = delete;
    MixedFrames& operator=(const MixedFrames&) = delete;

    /// Waits until the mixer has mixed `frames` frames in all; false when it stops mixing (no
    /// buffer for STALL), which only a device that never plays does.
    bool WaitFor(long frames) {
        std::unique_lock lock(_mutex);
        long seen = _frames;
        while (_frames < frames) {
            if (!_mixed.wait_for(lock, STALL, [&] { return _frames != seen; })) return false;
            seen = _frames;
        }
        return true;
    }

private:
    static constexpr std::chrono::seconds STALL{30};

    static void Count(void* self, Uint8*, int bytes) {
        auto& counter = *static_cast<MixedFrames*>(self);
        {
            std::lock_guard lock(counter._mutex);
            if (counter._bytesPerFrame > 0) counter._frames += bytes / counter._bytesPerFrame;
        }
        counter._mixed.notify_all();
    }

    long _bytesPerFrame = 0;
    std::mutex _mutex;
    std::condition_variable _mixed;
    long _frames = 0;
};

TEST(AudioDeviceTest, OpensOnTheDummyDriverAndPlaysClipsThatLoopOrEnd) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    AudioDevice device;
    ASSERT_TRUE(device.Open());
    EXPECT_EQ(device.DriverName(), "dummy");

    constexpr float CLIP_SECONDS = 0.05f;
    VoiceId loop = device.Start(Beep(CLIP_SECONDS), true);
    VoiceId once = device.Start(Beep(CLIP_SECONDS), false);
    // Counted from here on: every buffer it counts mixed both voices.
    MixedFrames mixed;
    ASSERT_NE(loop, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(device.IsActive(loop));
    EXPECT_TRUE(device.IsActive(once));
    device.SetGains(loop, 0.2f, 0.6f);
    // The clip's frames and two buffers more: by then the mixer has played it to its end.
    const long clipFrames = static_cast<long>(CLIP_SECONDS * static_cast<float>(AudioDevice::FREQUENCY));
    ASSERT_TRUE(mixed.WaitFor(clipFrames + 2 * AudioDevice::BUFFER_FRAMES)) << "the device mixes nothing";
    EXPECT_FALSE(device.IsActive(once)) << "a clip that does not loop ends by itself";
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
