/*
 * Follows audio settings from JSON text to playing sound. The shipped configuration is loaded
 * once, compared with a hand-written table of what the game plays, and then turned into a running
 * ProjectAudio through the container. Small configurations written by the tests pin down how
 * notes, defaults and limits are read and how errors are worded. ParseConfig works on parsed JSON
 * and reports a key path in a JsonError, while Load starts from a file and reports a ContentError
 * that also carries the file's path. A ProjectAudio needs its storage before Init, and Init before
 * it is asked to play.
 */
#include "BuildPaths.h"
#include "Audio/EffectSoundConstants.h"
#include "Audio/ProjectAudio.h"
#include "Content/AudioContent.h"
#include "Content/ContentError.h"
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
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace Audio;
using Content::AudioContent;

namespace {

// One row of the table. Loops holds the ids from Ids that must repeat; an id missing from it must
// be configured as a one-shot, so a new looping sound has to be entered in both lists.
struct ExpectedGroup {
    AudioGroupType Type;
    const char* MixerGroup;
    bool IsOneAudioSource;
    std::vector<std::string> Ids;
    std::set<std::string> Loops;
};

// What the game plays, group by group.
const std::vector<ExpectedGroup>& GameGroups() {
    static const std::vector<ExpectedGroup> groups = {
        {AudioGroupType::Music, "Music", true, {"Menu1", "GamePlay1"}, {"Menu1", "GamePlay1"}},
        {AudioGroupType::UiSounds, "UI", false, {"Button", "CloseButton", "ErrorButton", "Slider"}, {}},
        {AudioGroupType::EffectSounds,
         "Sounds",
         false,
         {"Victory", EffectSoundConstants::DIE, EffectSoundConstants::FRICTION, EffectSoundConstants::MOVEMENT,
          EffectSoundConstants::ACCELERATION_ON, EffectSoundConstants::ACCELERATION_OFF, EffectSoundConstants::WIND,
          EffectSoundConstants::INVULNERABILITY_ON, EffectSoundConstants::INVULNERABILITY_OFF,
          EffectSoundConstants::TELEPORT, EffectSoundConstants::FIRE, EffectSoundConstants::FREEZE_FIELD,
          EffectSoundConstants::INVULNERABILITY_FIELD, "Coin", "Crystal", "Star"},
         {EffectSoundConstants::FRICTION, EffectSoundConstants::WIND}},
        {AudioGroupType::Effect3dSounds, "Sounds", false, {"Rebound"}, {}},
    };
    return groups;
}

// Loaded on the first call and then shared by the tests that need the shipped configuration. If
// Load throws, the static stays unset and the next caller tries again, so a broken file fails
// those tests one by one.
const AudioContent::AudioData& GameData() {
    static const AudioContent::AudioData data =
        AudioContent::Load(std::filesystem::path(SPELLWAY_CONTENT_DIR) / AudioContent::AUDIO_CONFIG_FILE);
    return data;
}

TEST(AudioContentTest, EverySoundTheGamePlaysIsConfiguredRoutedAndSynthesised) {
    const AudioConfig& config = *GameData().Config;
    ASSERT_NE(config.AudioMixer(), nullptr);
    for (const char* parameter : {"Master", "Music", "Sounds", "UI"}) {
        // The decibel value is not looked at, just whether the mixer knows the parameter.
        float decibels = 1;
        EXPECT_TRUE(config.AudioMixer()->GetFloat(parameter, decibels)) << parameter;
        // The mixer tree is flat: Master has no parent and the other three hang directly under it.
        // The name is wrapped in a std::string because comparing two char pointers would compare
        // addresses.
        EXPECT_EQ(config.AudioMixer()->FindGroup(parameter)->Parent(),
                  std::string(parameter) == "Master" ? nullptr : config.AudioMixer()->Master().get());
    }
    // An assertion rather than an expectation, since front() on an empty list is undefined.
    ASSERT_FALSE(config.AudioGroups().empty());
    // Master has to stay first in the file, because the first group is the one a lookup falls back
    // on when a type is not found.
    EXPECT_EQ(config.AudioGroups().front().GroupType(), AudioGroupType::Master);
    EXPECT_EQ(config.AudioGroups().front().AudioMixerGroup(), config.AudioMixer()->Master());
    EXPECT_FALSE(config.AudioGroups().front().Audios().empty());

    std::set<AudioGroupType> seen;
    // insert reports false in second when the type was already there, so a repeated group is
    // caught here instead of being hidden by a lookup that finds one of the two.
    for (const AudioGroup& group : config.AudioGroups()) EXPECT_TRUE(seen.insert(group.GroupType()).second) << "listed twice";

    // Capturing starts before the lookups, so an error logged by a fallback fails the check at the
    // end.
    Engine::ScopedLogCapture log;
    for (const ExpectedGroup& expected : GameGroups()) {
        SCOPED_TRACE(AudioGroupTypeName(expected.Type));
        const AudioGroup* group = config.FindGroup(expected.Type);
        // A failed lookup can answer with the first group instead of null, so the type is compared
        // before anything else about the group is believed.
        ASSERT_EQ(group->GroupType(), expected.Type);
        EXPECT_EQ(group->AudioMixerGroup(), config.AudioMixer()->FindGroup(expected.MixerGroup));
        EXPECT_EQ(group->IsOneAudioSource(), expected.IsOneAudioSource);
        EXPECT_EQ(group->Audios().size(), expected.Ids.size());
        for (const std::string& id : expected.Ids) {
            const AudioInfo* audio = group->FindAudioInfo(id);
            // The same holds for sounds: an unknown id can come back as the group's first sound,
            // and the id tells them apart.
            ASSERT_EQ(audio->ID(), id);
            ASSERT_NE(audio->Clip(), nullptr);
            EXPECT_EQ(audio->Clip()->Name(), id);
            // The bounds catch a recipe that renders to nearly nothing or runs on far too long;
            // they are not exact lengths.
            EXPECT_GT(audio->Clip()->Length(), 0.01f) << id;
            EXPECT_LT(audio->Clip()->Length(), 15.0f) << id;
            EXPECT_EQ(audio->Loop(), expected.Loops.count(id) > 0) << id;
            EXPECT_GT(audio->Volume(), 0.0f) << id;
            EXPECT_LE(audio->Volume(), 1.0f) << id;
        }
    }
    // The message after << is built just when the check fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(log->Entries.empty()) << log->Entries.front().Message;
}

TEST(AudioContentTest, TheTemplateMakesAWorkingServiceThroughTheContainer) {
    Engine::ScopedPlatformSandbox sandbox;
    Engine::Application app;
    TestSupport::Joined<Engine::AudioSystem> sound{app};
    Services::Storage::StorageService storage;
    Engine::Container services;
    // Bound before Instantiate, because the component on the template is given its storage by the
    // container.
    services.Bind<Services::Storage::StorageService>().FromInstance(storage).As<Services::Storage::IStorageService>();

    Engine::GameObject& root = services.Instantiate(AudioContent::ProjectAudioTemplate(GameData()));
    EXPECT_EQ(root.Name, "ProjectAudio");
    auto* audio = root.GetComponent<ProjectAudio>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Priority(), 1);
    Engine::ScopedLogCapture log;
    audio->Init();
    for (const ExpectedGroup& expected : GameGroups()) {
        for (const std::string& id : expected.Ids) audio->Play(expected.Type, id, {1, 0, 2});
        AudioContainer* container = audio->FindContainer(expected.Type);
        ASSERT_NE(container, nullptr);
        // The sounds of a group are started without a tick between them, so none has ended and no
        // source is free again. The four UI sounds therefore need four sources and the sixteen
        // effects sixteen, while the two music tracks share one.
        EXPECT_EQ(container->AudioSources.size(), expected.IsOneAudioSource ? 1u : expected.Ids.size());
    }
    app.TickFor(0.5f);
    // The second track replaced the first on the single source, and it must still be running after
    // half a second.
    EXPECT_TRUE(audio->FindContainer(AudioGroupType::Music)->AudioSources[0]->IsPlaying());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, ""), 0);
}

class AudioContentFileTest : public ::testing::Test {
protected:
    // The folder carries the running test's name, so tests of this fixture do not write over each
    // other's file. The test info is already set when a fixture is constructed.
    AudioContentFileTest() {
        Folder = std::filesystem::temp_directory_path() /
                 ("spellway-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(Folder);
    }
    ~AudioContentFileTest() override { std::filesystem::remove_all(Folder); }

    // Each call overwrites the same file, so a case must be loaded before the next is written. The
    // stream is a temporary that closes at the end of its statement, which puts the text on disk
    // before the path is returned.
    std::filesystem::path Write(const std::string& text) {
        auto file = Folder / "audio.json";
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path Folder;
};

// Load shows what survives into the finished clip. The details of the parts are not visible there,
// so ParseRecipe is asked for them separately below.
TEST_F(AudioContentFileTest, RecipesReadNotesFrequenciesAndEnvelopes) {
    auto data = AudioContent::Load(Write(R"({
        "Mixer": { "Groups": [ { "Name": "Sounds" } ], "ExposedVolumes": [ { "Parameter": "Sounds", "Group": "Sounds" } ] },
        "Source": { "MinDistance": 2, "MaxDistance": 30 },
        "Groups": [ { "GroupType": "EffectSounds", "MixerGroup": "Sounds", "Audios": [
            { "Id": "Tune", "Loop": true, "Clip": { "Length": 3, "Parts": [
                { "Wave": "square", "Tempo": 60, "Notes": "A4:1 -:0.5 C5", "Envelope": { "Attack": 0.1, "Release": 0.2 } },
                { "Frequency": "A3", "EndFrequency": 440, "Duration": 0.5 } ] } } ] } ]
    })"));
    const AudioGroup* group = data.Config->FindGroup(AudioGroupType::EffectSounds);
    ASSERT_NE(group, nullptr);
    const AudioInfo& tune = group->Audios().at(0);
    EXPECT_TRUE(tune.Loop());
    // No Volume is written in the JSON, so this is the default.
    EXPECT_EQ(tune.Volume(), 1.0f);
    // The clip's own Length of 3 decides, not the 0.5 of the last part. The tolerance leaves room
    // for rounding to whole samples.
    EXPECT_NEAR(tune.Clip()->Length(), 3.0f, 1e-3f);
    EXPECT_EQ(group->AudioMixerGroup()->Name(), "Sounds");
    EXPECT_EQ(data.Source.MinDistance, 2.0f);
    EXPECT_EQ(data.Source.MaxDistance, 30.0f);

    // The wave is spelled "Square" here and "square" above; both are accepted.
    auto recipe = AudioContent::ParseRecipe(Engine::JsonText::Parse(
        R"({ "Parts": [ { "Wave": "Square", "Notes": "A4:1 -:0.5 C5", "Envelope": { "Attack": 0.1, "Release": 0.2 } },
                        { "Frequency": "A3", "EndFrequency": 440 } ] })"));
    ASSERT_EQ(recipe.Parts.size(), 2u);
    const auto& notes = recipe.Parts[0].Notes;
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(recipe.Parts[0].Wave, Engine::Waveform::Square);
    EXPECT_FLOAT_EQ(notes[0].Frequency, 440);
    // A dash is a rest: it has a length but a frequency of 0.
    EXPECT_EQ(notes[1].Frequency, 0.0f);
    EXPECT_FLOAT_EQ(notes[1].Beats, 0.5f);
    // C5 has no ":length" after it and so lasts one beat, unlike the rest, whose ":0.5" gives half
    // a beat.
    EXPECT_FLOAT_EQ(notes[2].Beats, 1);
    EXPECT_FLOAT_EQ(recipe.Parts[0].Shape.Attack, 0.1f);
    // A frequency may be a note name or a plain number. A3 is an octave below A4, so 440 / 2 =
    // 220, and the end frequency is given as 440 directly.
    EXPECT_FLOAT_EQ(recipe.Parts[1].Frequency, 220);
    EXPECT_FLOAT_EQ(recipe.Parts[1].EndFrequency, 440);
}

TEST_F(AudioContentFileTest, UnreadableContentIsRefusedNamingTheFileAndASilentConfigurationStillRuns) {
    // The cases fail at different stages: the JSON parser, the note reader and the type of a
    // value. The caller must see the same ContentError for all three.
    struct Case {
        const char* Name;
        std::string Text;
    };
    const Case cases[] = {
        {"not JSON", "{ nope"},
        {"bad note", R"({ "Groups": [ { "GroupType": "Music", "Audios": [ { "Id": "X", "Clip": { "Parts": [ { "Notes": "Q9" } ] } } ] } ] })"},
        {"wrong type", R"({ "Groups": [ { "GroupType": "Music", "IsOneAudioSource": "yes" } ] })"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::filesystem::path file = Write(c.Text);
        try {
            AudioContent::Load(file);
            // Reached when Load returns normally. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const Content::ContentError& error) {
            EXPECT_EQ(error.File, file);
            EXPECT_FALSE(error.What.empty());
        }
    }
    try {
        AudioContent::Load(Folder / "missing.json");
        ADD_FAILURE() << "read a missing file";
    } catch (const Content::ContentError& error) {
        // Line() is the path, a colon and the reason, ready to be shown as one line.
        EXPECT_EQ(error.Line(), (Folder / "missing.json").string() + ": cannot open the file");
    }

    // The configuration of a build without sound: no groups.
    Engine::ScopedLogCapture log;
    const AudioContent::AudioData missing;

    Engine::ScopedPlatformSandbox sandbox;
    Engine::Application app;
    TestSupport::Joined<Engine::AudioSystem> sound{app};
    Services::Storage::StorageService storage;
    Engine::GameObject& root = Engine::Instantiate(AudioContent::ProjectAudioTemplate(missing));
    auto& audio = *root.GetComponent<ProjectAudio>();
    // Engine::Instantiate does not go through a container here, so the storage is handed over by
    // hand, and before Init, which reads the stored volumes.
    audio.Construct(storage);
    audio.Init();
    // With no groups there is nothing to fall back on either; the calls must log and return.
    audio.Play(AudioGroupType::UiSounds, "Button", {});
    audio.MuteSwitcher(AudioGroupType::EffectSounds, "Friction", false);
    EXPECT_EQ(audio.GetVolume(AudioMixerGroups::Music), 1.0f);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Group with type: UiSounds not found"));
    EXPECT_TRUE(sound.PlayingSources().empty());
}

TEST(AudioContentTest, UnknownNamesAreRefusedNamingWhereTheyAre) {
    // Error is the whole expected message, compared exactly, so rewording a message in the reader
    // means changing it here too.
    struct Case {
        const char* Json;
        const char* Error;
    };
    // The path in a message runs from the outermost key inwards and uses the group's type and the
    // sound's id in place of list positions. An error in Volume names the list but not the sound.
    // The limit of 60 applies to the sum as well: Start 50 and Duration 20 are each below it, but
    // the part would end at 70.
    const Case cases[] = {
        {R"({ "Groups": [ { "GroupType": "Nonsense", "Audios": [] } ] })", "Groups: GroupType: unknown group type Nonsense"},
        {R"({ "Groups": [ { "GroupType": "UiSounds", "MixerGroup": "Nowhere", "Audios": [] } ] })",
         "Groups: UiSounds: MixerGroup: no mixer group Nowhere"},
        {R"({ "Groups": [ { "GroupType": "UiSounds", "Audios": [ { "Id": "B", "Clip": { "Parts": [ { "Wave": "Kazoo" } ] } } ] } ] })",
         "Groups: UiSounds: Audios: B: Wave: unknown wave Kazoo"},
        {R"({ "Mixer": { "ExposedVolumes": [ { "Parameter": "Music", "Group": "Nowhere" } ] }, "Groups": [] })",
         "Mixer: ExposedVolumes: no mixer group Nowhere for parameter Music"},
        {R"({ "Groups": { "GroupType": "UiSounds" } })", "Groups: expected a list"},
        // Clips are rendered whole: a length out of range would ask for more memory than there is.
        {R"({ "Groups": [ { "GroupType": "UiSounds", "Audios": [ { "Id": "B", "Clip": { "Length": 1e30 } } ] } ] })",
         "Groups: UiSounds: Audios: B: Length: 1e+30 is above 60"},
        {R"({ "Groups": [ { "GroupType": "UiSounds", "Audios": [ { "Id": "B", "Clip": { "Parts": [ { "Start": 50, "Duration": 20 } ] } } ] } ] })",
         "Groups: UiSounds: Audios: B: Parts: a part ends after 60 s"},
        {R"({ "Groups": [ { "GroupType": "UiSounds", "Audios": [ { "Id": "B", "Clip": { "Parts": [ { "Notes": "A4:1e30" } ] } } ] } ] })",
         "Groups: UiSounds: Audios: B: Not a note's length: A4:1e30"},
        {R"({ "Groups": [ { "GroupType": "UiSounds", "Audios": [ { "Id": "B", "Volume": 2, "Clip": {} } ] } ] })",
         "Groups: UiSounds: Audios: Volume: 2 is above 1"},
        {R"({ "Mixer": {} })", "Groups: missing"},
    };
    for (const Case& c : cases) {
        try {
            // No file is involved at this level, so the error is still a JsonError without a path.
            AudioContent::ParseConfig(Engine::JsonText::Parse(c.Json));
            ADD_FAILURE() << "read: " << c.Json;
        } catch (const Engine::JsonError& error) {
            EXPECT_STREQ(error.what(), c.Error);
        }
    }
}

// The input is the first case of the table above, now read from disk: the same text must come out
// with the file's path in front.
TEST_F(AudioContentFileTest, AFileWithAnUnknownNameIsRefusedNamingTheFileAndTheKey) {
    const std::filesystem::path file = Write(R"({ "Groups": [ { "GroupType": "Nonsense", "Audios": [] } ] })");
    try {
        AudioContent::Load(file);
        ADD_FAILURE() << "read";
    } catch (const Content::ContentError& error) {
        EXPECT_EQ(error.Line(), file.string() + ": Groups: GroupType: unknown group type Nonsense");
    }
}

} // namespace
