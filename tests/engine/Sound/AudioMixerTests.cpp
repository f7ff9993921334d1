/*
 * Checks the mixer's volume arithmetic, its group tree and its answers to unknown names. Volumes
 * are set in decibels and turned into linear factors, which multiply from a group up to the
 * master.
 */
#include "engine/Core/Log.h"
#include "engine/Sound/AudioMixer.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(AudioMixerTest, DecibelsBecomeLinearGainWithSilenceAtTheBottom) {
    struct Case {
        float Decibels;
        float Linear;
    };
    // The factor is 10^(dB / 20), so -20 gives 0.1. From -80 down it counts as silence.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-40, 0.01f}, Case{-80, 0}, Case{-120, 0}}) {
        EXPECT_NEAR(AudioMixerGroup::DecibelsToLinear(c.Decibels), c.Linear, 1e-4f) << c.Decibels;
    }
}

TEST(AudioMixerTest, GroupGainIsItsOwnTimesEveryParentsUpToMaster) {
    AudioMixer mixer("Mixer");
    auto sounds = mixer.AddGroup("Sounds");
    auto ui = mixer.AddGroup("UI", "Sounds");
    ASSERT_TRUE(mixer.ExposeVolume("Master", "Master"));
    ASSERT_TRUE(mixer.ExposeVolume("UI", "UI"));
    EXPECT_EQ(ui->Parent(), sounds.get());
    EXPECT_EQ(sounds->Parent(), mixer.Master().get());

    EXPECT_TRUE(mixer.SetFloat("UI", -20));
    sounds->SetVolumeDecibels(-6.0206f);
    // The UI group's 0.1 times its parent's 0.5 gives 0.05, with the master still at 1.
    EXPECT_NEAR(ui->Gain(), 0.05f, 1e-4f);
    EXPECT_TRUE(mixer.SetFloat("Master", -80));
    EXPECT_EQ(ui->Gain(), 0.0f);

    float read = 1;
    EXPECT_TRUE(mixer.GetFloat("UI", read));
    EXPECT_FLOAT_EQ(read, -20);
}

TEST(AudioMixerTest, UnknownParametersAndParentsAreRefusedOrRoutedToMaster) {
    AudioMixer mixer("Mixer");
    float read = 7;
    EXPECT_FALSE(mixer.SetFloat("Nope", -10));
    EXPECT_FALSE(mixer.GetFloat("Nope", read));
    // A failed read leaves the caller's variable as it was.
    EXPECT_EQ(read, 7);
    EXPECT_FALSE(mixer.ExposeVolume("Music", "Music"));

    ScopedLogCapture log;
    auto orphan = mixer.AddGroup("Music", "Missing");
    EXPECT_EQ(orphan->Parent(), mixer.Master().get());
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "no group Missing"));
    // Adding a name that exists returns the same group, so only it and the master are counted
    // below.
    EXPECT_EQ(mixer.AddGroup("Music"), orphan);
    EXPECT_EQ(mixer.Groups().size(), 2u);
}

} // namespace
