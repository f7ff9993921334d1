#include "Content/ContentFiles.h"
#include "Content/AudioContent.h"

#include "Audio/Audio3dContainer.h"
#include "Audio/AudioContainer.h"
#include "Audio/AudioSourceModel.h"
#include "Audio/ProjectAudio.h"
#include "engine/Json/JsonFields.h"
#include "engine/Json/JsonText.h"
#include "engine/Scene/GameObject.h"
#include "engine/Sound/AudioSource.h"

#include <sstream>
#include <string>
#include <vector>

namespace Content {

namespace {

using Engine::Json;
using Engine::JsonFields;

const Json& Member(const Json& object, std::string_view name) {
    static const Json EMPTY = Json::array();
    const Json* member = JsonFields::Find(object, name);
    return member ? *member : EMPTY;
}

// A list member; an empty one when it is left out.
const Json& List(const Json& object, std::string_view name) {
    const Json& member = Member(object, name);
    if (!member.is_array()) throw Engine::JsonError(std::string(name) + ": expected a list");
    return member;
}

Engine::Waveform ParseWaveform(const std::string& name) {
    struct Entry {
        const char* Name;
        Engine::Waveform Wave;
    };
    static constexpr Entry WAVES[] = {{"Sine", Engine::Waveform::Sine},
                                      {"Square", Engine::Waveform::Square},
                                      {"Triangle", Engine::Waveform::Triangle},
                                      {"Saw", Engine::Waveform::Saw},
                                      {"Noise", Engine::Waveform::Noise}};
    for (const Entry& entry : WAVES) {
        if (Engine::EqualsIgnoringCase(entry.Name, name)) return entry.Wave;
    }
    throw Engine::JsonError("Wave: unknown wave " + name);
}

// A frequency is a number of hertz or a note name ("A4").
float ParseFrequency(const Json& value) {
    if (value.is_string()) return Engine::AudioSynthesizer::NoteFrequency(value.get<std::string>());
    return JsonFields::Number(value, 0.0f, AudioContent::MAX_FREQUENCY);
}

// "E4:1 G4:0.5 -:2": note and beats (1 when left out), a dash for a rest.
std::vector<Engine::SynthNote> ParseNotes(const std::string& text) {
    std::vector<Engine::SynthNote> notes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        std::size_t colon = word.find(':');
        std::string name = word.substr(0, colon);
        float beats = 1;
        if (colon != std::string::npos) {
            try {
                beats = std::stof(word.substr(colon + 1));
            } catch (const std::exception&) {
                throw Engine::JsonError("Not a note: " + word);
            }
        }
        float frequency = Engine::AudioSynthesizer::NoteFrequency(name);
        if (frequency <= 0 && name != "-") throw Engine::JsonError("Not a note: " + word);
        if (!(beats >= 0 && beats <= AudioContent::MAX_BEATS)) throw Engine::JsonError("Not a note's length: " + word);
        notes.push_back({frequency, beats});
    }
    return notes;
}

Engine::Envelope ParseEnvelope(const Json& json) {
    Engine::Envelope shape;
    if (!json.is_object()) return shape;
    JsonFields::ReadNumber(json, "Attack", shape.Attack, 0.0f, AudioContent::MAX_CLIP_SECONDS);
    JsonFields::ReadNumber(json, "Decay", shape.Decay, 0.0f, AudioContent::MAX_CLIP_SECONDS);
    JsonFields::ReadNumber(json, "Sustain", shape.Sustain, 0.0f, 1.0f);
    JsonFields::ReadNumber(json, "Release", shape.Release, 0.0f, AudioContent::MAX_CLIP_SECONDS);
    return shape;
}

Engine::SynthPart ParsePart(const Json& json) {
    Engine::SynthPart part;
    std::string wave = "Sine";
    JsonFields::Read(json, "Wave", wave);
    part.Wave = ParseWaveform(wave);
    JsonFields::ReadNumber(json, "Gain", part.Gain, 0.0f, 1.0f);
    JsonFields::ReadNumber(json, "Start", part.Start, 0.0f, AudioContent::MAX_CLIP_SECONDS);
    part.Shape = ParseEnvelope(Member(json, "Envelope"));
    if (const Json* frequency = JsonFields::Find(json, "Frequency")) part.Frequency = ParseFrequency(*frequency);
    if (const Json* end = JsonFields::Find(json, "EndFrequency")) part.EndFrequency = ParseFrequency(*end);
    JsonFields::ReadNumber(json, "Duration", part.Duration, 0.0f, AudioContent::MAX_CLIP_SECONDS);
    JsonFields::ReadNumber(json, "Smoothing", part.Smoothing, 0.0f, 1.0f);
    JsonFields::ReadNumber(json, "TremoloRate", part.TremoloRate, 0.0f, AudioContent::MAX_FREQUENCY);
    JsonFields::ReadNumber(json, "TremoloDepth", part.TremoloDepth, 0.0f, 1.0f);
    JsonFields::ReadNumber(json, "Tempo", part.Tempo, 1.0f, 1000.0f);
    std::string notes;
    if (JsonFields::Read(json, "Notes", notes)) part.Notes = ParseNotes(notes);
    return part;
}

std::shared_ptr<Engine::AudioMixer> ParseMixer(const Json& json) {
    std::string name = "Mixer";
    if (json.is_object()) JsonFields::Read(json, "Name", name);
    auto mixer = std::make_shared<Engine::AudioMixer>(name);
    if (!json.is_object()) return mixer;
    for (const Json& group : List(json, "Groups")) {
        std::string groupName;
        std::string parent = Engine::AudioMixer::MASTER;
        JsonFields::Read(group, "Name", groupName);
        JsonFields::Read(group, "Parent", parent);
        mixer->AddGroup(groupName, parent);
    }
    for (const Json& exposed : List(json, "ExposedVolumes")) {
        std::string parameter;
        std::string group;
        JsonFields::Read(exposed, "Parameter", parameter);
        JsonFields::Read(exposed, "Group", group);
        if (!mixer->ExposeVolume(parameter, group)) {
            throw Engine::JsonError("Mixer: ExposedVolumes: no mixer group " + group + " for parameter " + parameter);
        }
    }
    return mixer;
}

std::vector<Audio::AudioInfo> ParseAudios(const Json& json) {
    std::vector<Audio::AudioInfo> audios;
    for (const Json& audio : json) {
        JsonFields::Within("Audios", [&] {
        std::string id;
        float volume = 1;
        bool loop = false;
        JsonFields::Read(audio, "Id", id);
        JsonFields::ReadNumber(audio, "Volume", volume, 0.0f, 1.0f);
        JsonFields::Read(audio, "Loop", loop);
        // The clip is named after the sound: a source finds its own sound again by clip name.
        // Synthesised later, off the frame loop (see Parse).
        auto clip = Engine::AudioSynthesizer::SynthesizeLater(
            id, JsonFields::Within(id, [&] { return AudioContent::ParseRecipe(Member(audio, "Clip")); }));
        audios.emplace_back(std::move(clip), id, volume, loop);
        });
    }
    return audios;
}

std::vector<Audio::AudioGroup> ParseGroups(const Json& json, Engine::AudioMixer& mixer) {
    std::vector<Audio::AudioGroup> groups;
    for (const Json& group : json) {
        std::string typeName;
        std::string mixerGroupName = Engine::AudioMixer::MASTER;
        bool isOneAudioSource = false;
        JsonFields::Read(group, "GroupType", typeName);
        JsonFields::Read(group, "MixerGroup", mixerGroupName);
        JsonFields::Read(group, "IsOneAudioSource", isOneAudioSource);
        auto type = Engine::EnumFromName<Audio::AudioGroupType>(typeName);
        if (!type) throw Engine::JsonError("Groups: GroupType: unknown group type " + typeName);
        auto mixerGroup = mixer.FindGroup(mixerGroupName);
        if (!mixerGroup) throw Engine::JsonError("Groups: " + typeName + ": MixerGroup: no mixer group " + mixerGroupName);
        groups.emplace_back(*type, std::move(mixerGroup), isOneAudioSource,
                            JsonFields::Within("Groups: " + typeName, [&] { return ParseAudios(List(group, "Audios")); }));
    }
    return groups;
}

} // namespace

Engine::SynthRecipe AudioContent::ParseRecipe(const Json& json) {
    Engine::SynthRecipe recipe;
    if (!json.is_object()) return recipe;
    JsonFields::ReadNumber(json, "Length", recipe.Length, 0.0f, MAX_CLIP_SECONDS);
    for (const Json& part : List(json, "Parts")) recipe.Parts.push_back(ParsePart(part));
    // A clip is rendered whole into memory.
    for (const Engine::SynthPart& part : recipe.Parts) {
        if (!(part.End() <= MAX_CLIP_SECONDS)) {
            throw Engine::JsonError("Parts: a part ends after " + std::to_string(static_cast<int>(MAX_CLIP_SECONDS)) + " s");
        }
    }
    return recipe;
}

AudioContent::AudioData AudioContent::Parse(const Json& json) {
    AudioData data = ParseConfig(json);
    // Every clip at once would hold up the start-up's frame for tens of milliseconds.
    std::vector<std::shared_ptr<const Engine::AudioClip>> clips;
    for (const auto& group : data.Config->AudioGroups()) {
        for (const auto& audio : group.Audios()) clips.push_back(audio.Clip());
    }
    data.Preparer = std::make_shared<Engine::AudioClipPreparer>(std::move(clips));
    return data;
}

AudioContent::AudioData AudioContent::ParseConfig(const Json& json) {
    AudioData data;
    if (!json.is_object()) throw Engine::JsonError("the audio configuration is an object");
    auto mixer = ParseMixer(Member(json, "Mixer"));
    const Json& source = Member(json, "Source");
    if (source.is_object()) {
        JsonFields::ReadNumber(source, "Volume", data.Source.Volume, 0.0f, 1.0f);
        JsonFields::ReadNumber(source, "SpatialBlend", data.Source.SpatialBlend, 0.0f, 1.0f);
        JsonFields::ReadNumber(source, "MinDistance", data.Source.MinDistance, 0.0f);
        JsonFields::ReadNumber(source, "MaxDistance", data.Source.MaxDistance, 0.0f);
    }
    JsonFields::Required(json, "Groups");
    auto groups = ParseGroups(List(json, "Groups"), *mixer);
    data.Config = std::make_shared<const Audio::AudioConfig>(std::move(mixer), std::move(groups));
    return data;
}

AudioContent::AudioData AudioContent::Load(const std::filesystem::path& file) {
    return ContentFiles::Read(file, Parse);
}

Engine::Template AudioContent::AudioSourceTemplate(const SourceSettings& settings) {
    return Engine::Template{"AudioSource", [settings](Engine::GameObject& root) {
                                auto& source = root.AddComponent<Engine::AudioSource>();
                                source.Volume = settings.Volume;
                                source.SpatialBlend = settings.SpatialBlend;
                                source.MinDistance = settings.MinDistance;
                                source.MaxDistance = settings.MaxDistance;
                                root.AddComponent<Audio::AudioSourceModel>(&source);
                            }};
}

Engine::Template AudioContent::AudioContainerTemplate(const Engine::Template& source) {
    return Engine::Template{"AudioContainer",
                            [source](Engine::GameObject& root) { root.AddComponent<Audio::AudioContainer>(source); }};
}

Engine::Template AudioContent::Audio3dContainerTemplate(const Engine::Template& source) {
    return Engine::Template{"Audio3dContainer",
                            [source](Engine::GameObject& root) { root.AddComponent<Audio::Audio3dContainer>(source); }};
}

Engine::Template AudioContent::ProjectAudioTemplate(const AudioData& data) {
    Engine::Template source = AudioSourceTemplate(data.Source);
    Engine::Template container = AudioContainerTemplate(source);
    Engine::Template container3d = Audio3dContainerTemplate(source);
    // The preparer goes with the template, so that it works on while the service is made.
    return Engine::Template{"ProjectAudio", [config = data.Config, preparer = data.Preparer, container,
                                             container3d](Engine::GameObject& root) {
                                root.AddComponent<Audio::ProjectAudio>(config, container, container3d);
                            }};
}

Engine::Template AudioContent::ProjectAudioTemplate() {
    return ProjectAudioTemplate(Load(ContentFiles::Path(AUDIO_CONFIG_FILE)));
}

} // namespace Content
