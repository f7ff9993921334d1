/*
 * Checks audio sources against a silent backend, which keeps a list of voices that the tests can
 * inspect. Play starts a voice at once, while the passing of time and the gains reach the backend
 * when App.Tick runs the audio system. Clips last for real time, so the time scale does not touch
 * them. The tests also cover distance, panning and what ends a voice.
 */
#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Sound/AudioListener.h"
#include "engine/Sound/AudioMixer.h"
#include "engine/Sound/AudioSource.h"
#include "engine/Sound/AudioSystem.h"
#include "engine/Sound/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

// At 1000 samples per second the sample count is the length in milliseconds: 0.5 s gives 500
// samples.
std::shared_ptr<const AudioClip> ClipOf(float seconds, const char* name = "Clip") {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 1000), 1000);
    return std::make_shared<const AudioClip>(name, 1000, std::move(samples));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The member initializers have already run, so the source exists before the audio system does.
    // The raw Backend pointer is taken before ownership moves to the system and is valid only as
    // long as Audio is.
    AudioSourceTest() {
        auto backend = std::make_unique<SilentAudioBackend>();
        Backend = backend.get();
        Audio = std::make_unique<AudioSystem>(std::move(backend));
        App.AddSystem(*Audio);
    }

    // Gives the last voice in the backend's map, or null when there is none. The tests that call
    // it play a single source.
    const SilentAudioBackend::Voice* VoiceOf(const AudioSource& source) const {
        return Backend->Voices().empty() ? nullptr : &Backend->Voices().rbegin()->second;
    }

    Application App;
    SilentAudioBackend* Backend = nullptr;
    std::unique_ptr<AudioSystem> Audio;
    GameObject& Object = GameObject::Create("Speaker");
    AudioSource& Source = Object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfRealTimeEvenWhileTheGameIsPaused) {
    Source.Clip = ClipOf(0.5f);
    Source.Play();
    EXPECT_TRUE(Source.IsPlaying());
    EXPECT_EQ(Backend->Voices().size(), 1u);
    Time::SetTimeScale(0);
    // Four frames of 0.1 s reach 0.4 s of the 0.5 s clip although the scale is 0; the fifth frame
    // ends it and removes its voice.
    App.TickFor(0.4f, 0.1f);
    EXPECT_TRUE(Source.IsPlaying());
    EXPECT_NEAR(Source.Time(), 0.4f, 1e-4f);
    App.TickFor(0.1f, 0.1f);
    EXPECT_FALSE(Source.IsPlaying());
    EXPECT_TRUE(Backend->Voices().empty());
}

TEST_F(AudioSourceTest, LoopPlaysOnAndPlayAgainRestartsFromTheTop) {
    Source.Clip = ClipOf(0.3f);
    Source.Loop = true;
    Source.Play();
    App.TickFor(1.0f, 0.1f);
    EXPECT_TRUE(Source.IsPlaying());
    // Three full rounds of 0.3 s take 0.9 s, which leaves 0.1 s into the fourth.
    EXPECT_NEAR(Source.Time(), 0.1f, 1e-3f);

    Source.Play();
    EXPECT_EQ(Source.Time(), 0.0f);
    EXPECT_EQ(Backend->Voices().size(), 1u) << "a restart replaces the voice";
    Source.Stop();
    EXPECT_FALSE(Source.IsPlaying());
    EXPECT_TRUE(Backend->Voices().empty());
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    Source.Play();
    EXPECT_FALSE(Source.IsPlaying());
    EXPECT_TRUE(Backend->Voices().empty());
}

TEST_F(AudioSourceTest, MutedSourceKeepsPlayingSilentlyAndGainsFollowVolumeAndGroup) {
    AudioMixer mixer("Mixer");
    auto music = mixer.AddGroup("Music");
    mixer.ExposeVolume("Music", "Music");
    mixer.SetFloat("Music", -6.0206f);
    Source.OutputAudioMixerGroup = music;
    Source.Clip = ClipOf(1);
    Source.Volume = 0.5f;
    Source.Play();
    App.Tick(0.1f);
    const auto* voice = VoiceOf(Source);
    ASSERT_NE(voice, nullptr);
    // Volume 0.5 times the group's 0.5 gives 0.25 on both sides.
    EXPECT_NEAR(voice->Left, 0.25f, 1e-4f);
    EXPECT_NEAR(voice->Right, 0.25f, 1e-4f);

    Source.Mute = true;
    App.Tick(0.1f);
    EXPECT_TRUE(Source.IsPlaying());
    // Muting sets the gains to zero but keeps the voice, so the clip's time runs on.
    EXPECT_EQ(VoiceOf(Source)->Left, 0.0f);
    mixer.SetFloat("Master", -80);  // not exposed: refused, nothing changes
    Source.Mute = false;
    mixer.Master()->SetVolumeDecibels(-80);
    App.Tick(0.1f);
    EXPECT_EQ(VoiceOf(Source)->Right, 0.0f);
}

TEST_F(AudioSourceTest, PlacedSoundFadesWithDistanceAndPansTowardItsSide) {
    Source.SpatialBlend = 1;
    Source.MinDistance = 1;
    Source.MaxDistance = 50;
    GameObject& ears = GameObject::Create("Ears");
    ears.AddComponent<AudioListener>();
    ears.GetTransform().SetPosition({0, 0, 10});

    Object.GetTransform().SetPosition({0, 0, 10.5f});
    // The arguments are the listener's position and its right-hand direction. Half a metre is
    // inside MinDistance, so there is no fading, and the offset is at right angles to that
    // direction, so there is no panning.
    StereoGains near = Source.Gains({0, 0, 10}, {1, 0, 0});
    EXPECT_FLOAT_EQ(near.Left, 1);
    EXPECT_FLOAT_EQ(near.Right, 1);

    Object.GetTransform().SetPosition({4, 0, 10});  // 4 m to the listener's right
    StereoGains right = Source.Gains({0, 0, 10}, {1, 0, 0});
    // Gain is MinDistance over distance, here 1 / 4, and a sound straight to the right leaves
    // nothing for the left ear.
    EXPECT_NEAR(right.Right, 0.25f, 1e-5f);
    EXPECT_NEAR(right.Left, 0.0f, 1e-5f);

    Object.GetTransform().SetPosition({0, 0, 1000});
    // The distance is capped at MaxDistance, so 990 m away still gives 1 / 50.
    EXPECT_NEAR(Source.Gains({0, 0, 10}, {1, 0, 0}).Left, 1.0f / 50, 1e-5f) << "no quieter past the far distance";

    Source.SpatialBlend = 0;
    EXPECT_FLOAT_EQ(Source.Gains({0, 0, 10}, {1, 0, 0}).Left, 1) << "a flat sound ignores where it is";

    Source.SpatialBlend = 1;
    Source.Clip = ClipOf(1);
    Object.GetTransform().SetPosition({-2, 0, 10});
    Source.Play();
    App.Tick(0.1f);
    // This time the system supplies the listener's pose from the scene. The source is 2 m to its
    // left, hence 1 / 2 on that side and nothing on the other.
    EXPECT_NEAR(VoiceOf(Source)->Left, 0.5f, 1e-5f) << "the system hears through the listener";
    EXPECT_NEAR(VoiceOf(Source)->Right, 0.0f, 1e-5f);
}

TEST_F(AudioSourceTest, SwitchingOffOrDestroyingEndsTheVoice) {
    Source.Clip = ClipOf(1);
    Source.Play();
    Object.SetActive(false);
    EXPECT_FALSE(Source.IsPlaying());
    // Switching the object on again does not resume its sound: the count below finds only the
    // second source.
    Object.SetActive(true);

    GameObject& other = GameObject::Create("Other");
    auto& second = other.AddComponent<AudioSource>();
    second.Clip = ClipOf(1);
    second.Play();
    EXPECT_EQ(Audio->PlayingSources().size(), 1u);
    GameObject::Destroy(other);
    // Destruction takes effect in the tick, which also ends the voice.
    App.Tick(0.01f);
    EXPECT_TRUE(Audio->PlayingSources().empty());
    EXPECT_TRUE(Backend->Voices().empty());
}

TEST_F(AudioSourceTest, SourcesOutliveTheSystemQuietly) {
    Source.Clip = ClipOf(1);
    Source.Play();
    // Destroys the backend as well, so Backend must not be read after this. The source has to
    // accept Stop with no system left to tell.
    Audio.reset();
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    Source.Stop();
    EXPECT_FALSE(Source.IsPlaying());
}

} // namespace
