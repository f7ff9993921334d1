/*
 * Runs ProjectAudio against a small made-up configuration and checks volumes, saved settings and
 * the choice of sources. AudioWorld holds one complete run of the game; tests may store settings
 * first, then call StartAudio, then play sounds and tick the application to let time pass. Results
 * are read from the mixer's decibels, the recorded volume events, the containers' sources and the
 * log. Sound lengths matter throughout, because a source becomes free for another sound when its
 * own has ended.
 */
#include "Audio/AudioConstants.h"
#include "Audio/EffectSoundConstants.h"
#include "Audio/ProjectAudio.h"
#include "Content/AudioContent.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Storage/StorageService.h"
#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Scene/GameObject.h"
#include "engine/Sound/AudioSystem.h"
#include "support/JoinedSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Audio;
using Content::AudioContent;
using Engine::AudioClip;

namespace {

// At 1000 samples a second the length is easy to follow: 0.2 seconds give 200 samples. The sample
// value is constant because no test listens to the content.
std::shared_ptr<const AudioClip> ClipOf(const std::string& name, float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 1000), 100);
    return std::make_shared<const AudioClip>(name, 1000, std::move(samples));
}

AudioInfo Sound(const std::string& id, float seconds, float volume = 1, bool loop = false) {
    return AudioInfo(ClipOf(id, seconds), id, volume, loop);
}

// A small configuration of every group type, with short clips, routed like the game's.
AudioContent::AudioData TestData(bool with3dGroup = true) {
    // The groups take their mixer group from here, so the mixer is filled first and moved into the
    // configuration last.
    auto mixer = std::make_shared<Engine::AudioMixer>("Mixer");
    for (const char* name : {"Music", "Sounds", "UI"}) mixer->AddGroup(name);
    // Master is exposed without having been added, since a mixer has that group from the start.
    for (const char* name : {"Master", "Music", "Sounds", "UI"}) mixer->ExposeVolume(name, name);
    std::vector<AudioGroup> groups;
    // Master comes first on purpose: it is what a lookup of a missing group falls back on, and a
    // test checks that its sound stays silent.
    groups.emplace_back(AudioGroupType::Master, mixer->Master(), true, std::vector{Sound("Beep", 0.1f)});
    groups.emplace_back(AudioGroupType::Music, mixer->FindGroup("Music"), true,
                        std::vector{Sound("Menu1", 2, 0.6f, true), Sound("GamePlay1", 2, 0.5f, true)});
    // Button is first, which makes it the stand-by for an unknown UI sound. Its volume of 0.8
    // differs from the default, so a test can tell that the volume was copied to the source.
    groups.emplace_back(AudioGroupType::UiSounds, mixer->FindGroup("UI"), false,
                        std::vector{Sound("Button", 0.2f, 0.8f), Sound("CloseButton", 0.2f), Sound("Slider", 0.05f)});
    groups.emplace_back(AudioGroupType::EffectSounds, mixer->FindGroup("Sounds"), false,
                        std::vector{Sound("Die", 0.3f), Sound(EffectSoundConstants::FRICTION, 1, 0.5f, true),
                                    Sound(EffectSoundConstants::WIND, 1, 0.6f, true), Sound("Coin", 0.1f)});
    // Left out to test a group that is not configured.
    if (with3dGroup) {
        groups.emplace_back(AudioGroupType::Effect3dSounds, mixer->FindGroup("Sounds"), false,
                            std::vector{Sound("Rebound", 0.1f)});
    }
    AudioContent::AudioData data;
    data.Config = std::make_shared<const AudioConfig>(std::move(mixer), std::move(groups));
    return data;
}

using Services::Storage::StorageConstants;

// One run of the game: the frame loop, silent sound, the save store in a temporary folder and
// the project container.
class AudioWorld {
public:
    // The storage is bound here so that it is in place before StartAudio asks the container for a
    // ProjectAudio.
    AudioWorld() {
        Services.Bind<Services::Storage::StorageService>().FromInstance(Storage).As<Services::Storage::IStorageService>();
    }

    // Made through the container, as the project's wiring makes it, then started.
    ProjectAudio& StartAudio(const AudioContent::AudioData& data = TestData()) {
        // Kept in the world because the default argument is a temporary that is gone after the
        // call, while Decibels still needs its mixer.
        Data = data;
        Engine::GameObject& root = Services.Instantiate(AudioContent::ProjectAudioTemplate(Data));
        ProjectAudio* audio = root.GetComponent<ProjectAudio>();
        // Subscribed before Init, which raises both events with the starting volumes; later
        // subscribers would miss them. The handlers hold a pointer to this world, so it must not
        // be moved or copied once audio has started.
        audio->OnMusicVolumeChanged().Subscribe([this](float volume) { MusicEvents.push_back(volume); });
        audio->OnSoundVolumeChanged().Subscribe([this](float volume) { SoundEvents.push_back(volume); });
        audio->Init();
        return *audio;
    }

    // Has to be called before StartAudio to have an effect on the volumes, as they are read during
    // Init.
    void StoreSettings(const std::string& json) { Storage.SaveText(StorageConstants::AUDIO_SETTINGS, json); }
    // Empty when nothing has been saved, which is how tests see that a change was not written.
    std::optional<std::string> SavedSettings() { return Storage.LoadText(StorageConstants::AUDIO_SETTINGS); }

    float Decibels(const char* parameter) const {
        // Starts at 1, a value no test expects, so a parameter that was not filled in cannot pass
        // for a real volume. Needs StartAudio to have run, since the mixer is taken from Data.
        float decibels = 1;
        EXPECT_TRUE(Data.Config->AudioMixer()->GetFloat(parameter, decibels)) << parameter;
        return decibels;
    }

    // Throws rather than returning null, so a missing container fails the test with its type named
    // instead of crashing it.
    AudioContainer& ContainerOf(ProjectAudio& audio, AudioGroupType type) {
        AudioContainer* container = audio.FindContainer(type);
        if (!container) throw std::runtime_error("no container for " + AudioGroupTypeName(type));
        return *container;
    }

    // The order of the members is the order of construction. The sandbox comes first so that the
    // data folder is already redirected when the application and the storage are made, and it is
    // taken down last. Sound needs App.
    Engine::ScopedPlatformSandbox Sandbox;
    Engine::Application App;
    TestSupport::Joined<Engine::AudioSystem> Sound{App};
    Services::Storage::StorageService Storage;
    Engine::Container Services;
    AudioContent::AudioData Data;
    std::vector<float> MusicEvents;
    std::vector<float> SoundEvents;
};

// A new fixture is made for each test, so volumes, saved settings and sources do not carry over.
class ProjectAudioTest : public ::testing::Test, public AudioWorld {};

TEST(ProjectAudioVolumeTest, LinearVolumeBecomesDecibelsBySquareRoot) {
    struct Case {
        float Volume;
        float Decibels;
    };
    // The results follow 80 * sqrt(volume) - 80. For 0.25 the root is 0.5, giving 40 - 80 = -40;
    // for 0.5 it is about 0.7071, giving -23.43. Volumes above 1 end at 0 dB, and negative ones
    // and NaN at -80, so a damaged setting cannot reach the mixer as NaN.
    for (Case c : {Case{0, AudioConstants::MIN_VOLUME}, Case{0.25f, -40}, Case{1, AudioConstants::MAX_VOLUME},
                   Case{0.5f, -23.431458f}, Case{4, 0}, Case{-1, -80}, Case{std::numeric_limits<float>::quiet_NaN(), -80}}) {
        EXPECT_NEAR(ProjectAudio::SqrtToDecibel(c.Volume), c.Decibels, 1e-4f) << c.Volume;
    }
}

TEST_F(ProjectAudioTest, FirstStartWithoutARecordHasEveryVolumeAtOneAndSavesNothing) {
    ProjectAudio& audio = StartAudio();
    for (auto group : {AudioMixerGroups::Master, AudioMixerGroups::Music, AudioMixerGroups::Sounds, AudioMixerGroups::UI}) {
        EXPECT_EQ(audio.GetVolume(group), 1.0f);
    }
    // Volume 1 is 0 dB, meaning the sound passes unchanged.
    for (const char* parameter : {"Master", "Music", "Sounds", "UI"}) EXPECT_EQ(Decibels(parameter), 0.0f);
    // Starting must not create a record, neither in the store nor as a file on disk.
    EXPECT_FALSE(SavedSettings());
    EXPECT_FALSE(std::filesystem::exists(Sandbox.DataFolder() / StorageConstants::AUDIO_SETTINGS));
    // Exactly one event from start-up, with the default volume.
    EXPECT_EQ(MusicEvents, std::vector<float>{1});
    EXPECT_EQ(SoundEvents, std::vector<float>{1});

    // It outlives scene switches, with one container per group, each starting with one source.
    EXPECT_EQ(&audio.Owner().GetScene(), &App.Scenes().PersistentScene());
    for (auto type : {AudioGroupType::Master, AudioGroupType::Music, AudioGroupType::UiSounds, AudioGroupType::EffectSounds,
                      AudioGroupType::Effect3dSounds}) {
        AudioContainer& container = ContainerOf(audio, type);
        EXPECT_EQ(container.Owner().Name, AudioGroupTypeName(type));
        // Being children of the audio object, the containers stay with it when the scene changes.
        EXPECT_EQ(container.GetTransform().Parent(), &audio.GetTransform());
        ASSERT_EQ(container.AudioSources.size(), 1u);
        EXPECT_EQ(container.AudioSources[0]->Owner().Name, "AudioSource 0");
    }
    EXPECT_EQ(ContainerOf(audio, AudioGroupType::UiSounds).AudioSources[0]->Source().OutputAudioMixerGroup,
              Data.Config->AudioMixer()->FindGroup("UI"));
}

// A plain TEST, because a record is read once at start-up and so each case needs a world of its
// own.
TEST(ProjectAudioStartTest, StoredVolumesAreAppliedAtStartUp) {
    struct Case {
        const char* Record;
        float Master, Music, Sounds, Ui;
    };
    // Master is a switch: 0.5 becomes 0, while 0.9995 is close enough to count as 1. Music and
    // Sounds keep their stored value, and a stored 0 is not mistaken for a missing one. UI follows
    // Sounds, so the 0.2 in the third record gives way to 0.7. Names absent from the record get 1.
    const Case cases[] = {
        {R"({"Master": 0.5})", 0, 1, 1, 1},
        {R"({"Master": 0.9995})", 1, 1, 1, 1},
        {R"({"Master": 1.0, "Music": 0.25, "Sounds": 0.7, "UI": 0.2})", 1, 0.25f, 0.7f, 0.7f},
        {R"({"Music": 0})", 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Record);
        AudioWorld world;  // each case is a fresh start of the game
        world.StoreSettings(c.Record);
        ProjectAudio& audio = world.StartAudio();
        EXPECT_FLOAT_EQ(audio.GetVolume(AudioMixerGroups::Master), c.Master);
        EXPECT_FLOAT_EQ(audio.GetVolume(AudioMixerGroups::Music), c.Music);
        EXPECT_FLOAT_EQ(audio.GetVolume(AudioMixerGroups::Sounds), c.Sounds);
        EXPECT_FLOAT_EQ(audio.GetVolume(AudioMixerGroups::UI), c.Ui);
        // The stored volume must reach the mixer too, not just the value that GetVolume returns.
        EXPECT_NEAR(world.Decibels("Master"), ProjectAudio::SqrtToDecibel(c.Master), 1e-4f);
        EXPECT_NEAR(world.Decibels("Music"), ProjectAudio::SqrtToDecibel(c.Music), 1e-4f);
        EXPECT_NEAR(world.Decibels("UI"), ProjectAudio::SqrtToDecibel(c.Ui), 1e-4f);
        // One event each, already carrying the stored value; a first event with the default of 1
        // would make a settings screen jump.
        EXPECT_EQ(world.MusicEvents, std::vector<float>{c.Music});
        EXPECT_EQ(world.SoundEvents, std::vector<float>{c.Sounds});
    }
}

TEST_F(ProjectAudioTest, SavingWritesEveryGroupByNameAndChangesAloneSaveNothing) {
    ProjectAudio& audio = StartAudio();
    audio.ChangeMusicVolume(0.3f);
    audio.ChangeSoundVolume(0.6f);
    // Dragging a slider changes the volume many times, so writing is left to an explicit save.
    EXPECT_FALSE(SavedSettings());
    audio.SaveAudioSettings();
    std::string saved = SavedSettings().value_or("");
    // Compared as parsed JSON, so key order and spacing do not count. UI is saved as 0.6 although
    // it was not set itself, because it moves with the sound volume.
    EXPECT_EQ(Engine::JsonText::Parse(saved),
              Engine::JsonText::Parse(R"({"Master": 1, "Music": 0.3, "Sounds": 0.6, "UI": 0.6})"));
    // Parsing hides the layout, so the raw text is searched as well for the key, colon, single
    // space and value.
    EXPECT_NE(saved.find("\"Music\": 0.3"), std::string::npos) << saved;
}

TEST_F(ProjectAudioTest, SwitchersSetFullOrNoVolumeAndRaiseTheirEvents) {
    ProjectAudio& audio = StartAudio();
    // Drops the two events raised by Init, so the lists below hold just what the switchers cause.
    MusicEvents.clear();
    SoundEvents.clear();

    // Both Sounds and UI go to 0, yet a single event is raised for the pair.
    audio.SoundSwitcher(false);
    EXPECT_EQ(audio.GetVolume(AudioMixerGroups::Sounds), 0.0f);
    EXPECT_EQ(audio.GetVolume(AudioMixerGroups::UI), 0.0f);
    EXPECT_EQ(Decibels("UI"), AudioConstants::MIN_VOLUME);
    EXPECT_EQ(SoundEvents, std::vector<float>{0});

    audio.ChangeMusicVolume(0.25f);
    EXPECT_EQ(Decibels("Music"), -40.0f);
    audio.MusicSwitcher(true);
    EXPECT_EQ(audio.GetVolume(AudioMixerGroups::Music), 1.0f);
    // Switching on goes to full volume and not back to the earlier 0.25.
    EXPECT_EQ(MusicEvents, (std::vector<float>{0.25f, 1}));

    audio.MasterSwitcher(false);
    EXPECT_EQ(audio.GetVolume(AudioMixerGroups::Master), 0.0f);
    EXPECT_EQ(Decibels("Master"), -80.0f);
    EXPECT_EQ(MusicEvents.size(), 2u) << "the master switch raises nothing";
    EXPECT_EQ(SoundEvents.size(), 1u);
}

TEST_F(ProjectAudioTest, SameSoundRestartsOnItsOwnSourceAndDifferentSoundsTakeTheirOwn) {
    ProjectAudio& audio = StartAudio();
    AudioContainer& ui = ContainerOf(audio, AudioGroupType::UiSounds);

    audio.Play(AudioGroupType::UiSounds, "Button", {});
    // Moves the playhead off zero; without this tick the check for a restart would hold even if
    // nothing had been restarted. Button lasts 0.2 seconds and is still running.
    App.Tick(0.05f);
    audio.Play(AudioGroupType::UiSounds, "Button", {});
    ASSERT_EQ(ui.AudioSources.size(), 1u);
    // Refers to the component, not to an entry of the list, so it stays usable when a second
    // source is added.
    Engine::AudioSource& first = ui.AudioSources[0]->Source();
    EXPECT_EQ(first.Time(), 0.0f) << "restarted from the top";
    EXPECT_FLOAT_EQ(first.Volume, 0.8f);

    // Button is still playing, so its source may not be taken and a second one is made.
    audio.Play(AudioGroupType::UiSounds, "CloseButton", {});
    ASSERT_EQ(ui.AudioSources.size(), 2u);
    EXPECT_EQ(ui.AudioSources[1]->Owner().Name, "AudioSource 1");
    EXPECT_EQ(ui.AudioSources[1]->Source().Clip->Name(), "CloseButton");
    EXPECT_EQ(ui.AudioSources[1]->Source().OutputAudioMixerGroup, Data.Config->AudioMixer()->FindGroup("UI"));

    // Once both are done, a new sound takes the first free source.
    App.TickFor(0.3f, 0.05f);
    EXPECT_FALSE(first.IsPlaying());
    // Both sources are free now, and the lowest index wins. Button's clip is replaced by Slider's
    // without a third source being made.
    audio.Play(AudioGroupType::UiSounds, "Slider", {});
    EXPECT_EQ(first.Clip->Name(), "Slider");
    EXPECT_EQ(ui.AudioSources.size(), 2u);
    // A finished sound still goes back to the source that holds its clip.
    audio.Play(AudioGroupType::UiSounds, "CloseButton", {});
    EXPECT_TRUE(ui.AudioSources[1]->IsPlaying());
    EXPECT_EQ(ui.AudioSources.size(), 2u);
}

TEST_F(ProjectAudioTest, OneSourceGroupReplacesTheRunningSound) {
    ProjectAudio& audio = StartAudio();
    audio.Play(AudioGroupType::Music, "Menu1", {});
    App.TickFor(0.5f, 0.1f);
    // Menu1 lasts 2 seconds and is still running, but a one-source group cuts it off instead of
    // adding a source.
    audio.Play(AudioGroupType::Music, "GamePlay1", {});
    AudioContainer& music = ContainerOf(audio, AudioGroupType::Music);
    ASSERT_EQ(music.AudioSources.size(), 1u);
    Engine::AudioSource& source = music.AudioSources[0]->Source();
    EXPECT_EQ(source.Clip->Name(), "GamePlay1");
    EXPECT_TRUE(source.Loop);
    // 5 seconds are more than twice the clip's length of 2, so a sound that did not loop would
    // have ended.
    App.TickFor(5.0f, 0.1f);
    EXPECT_TRUE(source.IsPlaying()) << "music loops";
}

TEST_F(ProjectAudioTest, MuteSwitcherStartsTheLoopOnceThenOnlyMutesAndUnmutes) {
    ProjectAudio& audio = StartAudio();
    AudioContainer& effects = ContainerOf(audio, AudioGroupType::EffectSounds);
    // The last argument is the wanted mute state. The loop has not been started yet, so asking for
    // it unmuted also starts it, on the source that is already there.
    audio.MuteSwitcher(AudioGroupType::EffectSounds, EffectSoundConstants::FRICTION, false);
    ASSERT_EQ(effects.AudioSources.size(), 1u);
    Engine::AudioSource& friction = effects.AudioSources[0]->Source();
    EXPECT_EQ(friction.Clip->Name(), "Friction");
    EXPECT_TRUE(friction.Loop);
    EXPECT_FALSE(friction.Mute);
    EXPECT_FLOAT_EQ(friction.Volume, 0.5f);

    App.TickFor(0.3f, 0.1f);
    audio.MuteSwitcher(AudioGroupType::EffectSounds, EffectSoundConstants::FRICTION, true);
    EXPECT_TRUE(friction.Mute);
    // Twice the clip's length of 1 second, to show that the loop goes on while muted.
    App.TickFor(2.0f, 0.1f);
    EXPECT_TRUE(friction.IsPlaying()) << "muting does not stop it";
    float time = friction.Time();
    audio.MuteSwitcher(AudioGroupType::EffectSounds, EffectSoundConstants::FRICTION, false);
    EXPECT_FALSE(friction.Mute);
    // No tick lies between the two readings, so they must be exactly equal. After about 2.3
    // seconds of a 1 second loop the playhead is near 0.3, and a restart would show as 0.
    EXPECT_EQ(friction.Time(), time) << "unmuting does not restart it";

    // A muted loop still counts as busy: another sound gets a new source.
    audio.MuteSwitcher(AudioGroupType::EffectSounds, EffectSoundConstants::FRICTION, true);
    // Were the muted source treated as free, Die would take it and the friction loop would be
    // lost.
    audio.Play(AudioGroupType::EffectSounds, "Die", {});
    EXPECT_EQ(effects.AudioSources.size(), 2u);
    EXPECT_EQ(friction.Clip->Name(), "Friction");
}

TEST_F(ProjectAudioTest, MuteSwitcherStartsTheLoopOnASourceThatPlayedSomethingElseBefore) {
    ProjectAudio& audio = StartAudio();
    audio.Play(AudioGroupType::EffectSounds, "Coin", {});
    App.TickFor(0.3f, 0.05f);  // the coin is over; its source is free again
    // The free source still holds Coin's clip. The switcher has to put in the wind clip and start
    // it; changing just the mute flag would leave silence.
    audio.MuteSwitcher(AudioGroupType::EffectSounds, EffectSoundConstants::WIND, false);
    AudioContainer& effects = ContainerOf(audio, AudioGroupType::EffectSounds);
    ASSERT_EQ(effects.AudioSources.size(), 1u);
    Engine::AudioSource& wind = effects.AudioSources[0]->Source();
    EXPECT_EQ(wind.Clip->Name(), "Wind");
    EXPECT_TRUE(wind.IsPlaying());
    EXPECT_FALSE(wind.Mute);
}

TEST_F(ProjectAudioTest, MuteAllEffectSoundsMutesGameplaySourcesOnlyUntilTheirNextPlay) {
    ProjectAudio& audio = StartAudio();
    // Friction is started first and takes source 0, so Die, played while it runs, gets source 1.
    // The last check relies on that order.
    audio.MuteSwitcher(AudioGroupType::EffectSounds, EffectSoundConstants::FRICTION, false);
    audio.Play(AudioGroupType::EffectSounds, "Die", {});
    audio.Play(AudioGroupType::Effect3dSounds, "Rebound", {1, 0, 1});
    audio.Play(AudioGroupType::Music, "Menu1", {});
    audio.Play(AudioGroupType::UiSounds, "Button", {});

    audio.MuteAllEffectSounds();
    for (auto type : {AudioGroupType::EffectSounds, AudioGroupType::Effect3dSounds}) {
        // Covers the friction loop as well as the one-shot sounds, in both effect groups.
        for (auto& source : ContainerOf(audio, type).AudioSources) EXPECT_TRUE(source->Source().Mute);
    }
    EXPECT_FALSE(ContainerOf(audio, AudioGroupType::Music).AudioSources[0]->Source().Mute);
    EXPECT_FALSE(ContainerOf(audio, AudioGroupType::UiSounds).AudioSources[0]->Source().Mute);

    // Muting is not a lasting state: playing a sound again clears the flag on its source, here the
    // one that already holds Die.
    audio.Play(AudioGroupType::EffectSounds, "Die", {});
    EXPECT_FALSE(ContainerOf(audio, AudioGroupType::EffectSounds).AudioSources[1]->Source().Mute);
}

TEST_F(ProjectAudioTest, PlacedSoundMovesItsSourceAndAZeroPositionKeepsTheOldOne) {
    ProjectAudio& audio = StartAudio();
    AudioContainer& placed = ContainerOf(audio, AudioGroupType::Effect3dSounds);
    // A blend of 1 makes a source fully positional and 0 ignores where it is, so the type of the
    // group decides whether a position can be heard.
    EXPECT_EQ(placed.AudioSources[0]->Source().SpatialBlend, 1.0f);
    EXPECT_EQ(ContainerOf(audio, AudioGroupType::EffectSounds).AudioSources[0]->Source().SpatialBlend, 0.0f);

    audio.Play(AudioGroupType::Effect3dSounds, "Rebound", {3, 0, -4});
    glm::vec3 first = placed.AudioSources[0]->GetTransform().Position();
    EXPECT_EQ(first, glm::vec3(3, 0, -4));
    // Longer than the clip's 0.1 seconds, so the source has finished and the next Play starts it
    // anew.
    App.TickFor(0.2f, 0.05f);
    // An empty position is the zero vector and counts as no position given, so the source stays at
    // (3, 0, -4).
    audio.Play(AudioGroupType::Effect3dSounds, "Rebound", {});
    EXPECT_EQ(placed.AudioSources.size(), 1u);
    EXPECT_EQ(placed.AudioSources[0]->GetTransform().Position(), glm::vec3(3, 0, -4));
    EXPECT_TRUE(placed.AudioSources[0]->IsPlaying());
}

TEST_F(ProjectAudioTest, MissingSoundLogsAndPlaysTheGroupsFirstSound) {
    ProjectAudio& audio = StartAudio();
    // Opened after start-up, so it holds just the messages caused by the Play below.
    Engine::ScopedLogCapture log;
    audio.Play(AudioGroupType::UiSounds, "Nope", {});
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Audio with name: Nope not found. Returned first audio from array"));
    Engine::AudioSource& source = ContainerOf(audio, AudioGroupType::UiSounds).AudioSources[0]->Source();
    // Button is the first UI sound in the test configuration.
    EXPECT_EQ(source.Clip->Name(), "Button");
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(ProjectAudioTest, MissingGroupLogsAndPlaysNothing) {
    ProjectAudio& audio = StartAudio(TestData(false));
    Engine::ScopedLogCapture log;
    // All three calls meet the missing group, and none of them may throw or make a container for
    // it.
    audio.Play(AudioGroupType::Effect3dSounds, "Rebound", {1, 1, 1});
    audio.MuteSwitcher(AudioGroupType::Effect3dSounds, "Rebound", false);
    audio.MuteAllEffectSounds();
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error,
                              "Group with type: Effect3dSounds not found. Returned first group from array"));
    EXPECT_EQ(audio.FindContainer(AudioGroupType::Effect3dSounds), nullptr);
    // The log says that the first group was returned, but its Beep must not be heard: a fallback
    // group is not played.
    EXPECT_FALSE(ContainerOf(audio, AudioGroupType::Master).AudioSources[0]->IsPlaying());
    EXPECT_TRUE(Sound.PlayingSources().empty());
}

} // namespace
