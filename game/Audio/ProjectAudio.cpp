/*
 * Plays configured sounds through pooled sources and keeps the mixer's volumes. Inject must run
 * before Init for saved volumes to be loaded; Init then makes the group containers and applies the
 * volumes, so a sound requested before Init finds no container. A play request takes its entry
 * from the configuration and its source from the group's container, then starts the two together.
 * Volume changes pass through ChangeVolume, which sets the mixer and the _volumeSettings map that
 * GetVolume reads and SaveAudioSettings writes.
 */
#include "Audio/ProjectAudio.h"

#include "Audio/AudioConstants.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/ValueConstants.h"
#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Audio {

namespace {

// Below this squared length a position means "no place": the source keeps its own.
constexpr float NO_POSITION_SQUARED = 1e-10f;

// The names must already be known groups, since the lookup result is dereferenced unchecked;
// MendVolumes drops the others during loading.
std::map<AudioMixerGroups, float> ByGroup(const ProjectAudio::StoredVolumes& volumes) {
    std::map<AudioMixerGroups, float> byGroup;
    for (const auto& [name, volume] : volumes) byGroup[*Engine::EnumFromName<AudioMixerGroups>(name)] = volume;
    return byGroup;
}

} // namespace

// A null configuration becomes an empty one, so _audioConfig can be used without a null check;
// lookups in it then find no group.
ProjectAudio::ProjectAudio(std::shared_ptr<const AudioConfig> audioConfig, Engine::Template audioContainer,
                           Engine::Template audio3dContainer)
    : _audioConfig(audioConfig ? std::move(audioConfig) : std::make_shared<const AudioConfig>()),
      _audioContainer(std::move(audioContainer)),
      _3dAudioContainer(std::move(audio3dContainer)) {}

void ProjectAudio::Inject(Engine::Container& container) {
    Construct(container.Resolve<Services::Storage::IStorageService>());
}

void ProjectAudio::Construct(Services::Storage::IStorageService& storageService) { _storageService = &storageService; }

void ProjectAudio::Init() {
    Engine::GameObject::DontDestroyOnLoad(Owner());
    if (_storageService) {
        // An unreadable record is kept aside: the game still has sound, at the default volumes.
        // Read by name, so that an entry of no group can be dropped rather than lose them all.
        _volumeSettings = ByGroup(_storageService->LoadDataMended(Services::Storage::StorageConstants::AUDIO_SETTINGS,
                                                                  StoredVolumes{}, MendVolumes));
    } else {
        Engine::Log::Error("ProjectAudio: no storage service; starting with every volume at 1");
        _volumeSettings.clear();
    }
    CreateContainers();

    float master = GetVolume(AudioMixerGroups::Master);
    // The master is either on or off: a stored 1, within EPSILON, starts as 1, and anything else,
    // such as 0.5, starts as 0.
    ChangeVolume(AudioMixerGroups::Master, std::fabs(master - 1) < Services::ValueConstants::EPSILON ? 1.0f : 0.0f);
    // Going through the public setters also raises the volume events, so listeners already
    // subscribed receive the starting values.
    ChangeMusicVolume(GetVolume(AudioMixerGroups::Music));
    // The interface follows the gameplay sounds; a stored "UI" is not read.
    ChangeSoundVolume(GetVolume(AudioMixerGroups::Sounds));
}

void ProjectAudio::CreateContainers() {
    for (const AudioGroup& group : _audioConfig->AudioGroups()) {
        AudioGroupType type = group.GroupType();
        const Engine::Template& source = type == AudioGroupType::Effect3dSounds ? _3dAudioContainer : _audioContainer;
        Engine::GameObject& object = Engine::Instantiate(source, &GetTransform());
        auto* container = object.GetComponentInChildren<AudioContainer>(true);
        if (!container) {
            Engine::Log::Error("Audio container template " + source.Name + " has no AudioContainer");
            Engine::GameObject::Destroy(object);
            continue;
        }
        container->Initialize(type, group.AudioMixerGroup(), group.IsOneAudioSource());
        // Lookups take the first entry of a type, so the first container of a type serves it.
        if (!_audioGroupContainer.try_emplace(type, container).second) {
            Engine::Log::Warning("Group with type: " + AudioGroupTypeName(type) + " is configured twice; the first serves");
        }
    }
}

AudioContainer* ProjectAudio::FindContainer(AudioGroupType audioGroupType) const {
    auto found = _audioGroupContainer.find(audioGroupType);
    return found == _audioGroupContainer.end() ? nullptr : found->second.Get();
}

// Copies the entry's settings onto a pooled source before playing it. The clip set here is what
// the container later matches by name, and the mute is cleared because the source may have been
// muted in earlier use.
void ProjectAudio::Start(Engine::AudioSource& source, const AudioInfo& entry) {
    source.Clip = entry.Clip();
    source.Volume = entry.Volume();
    source.Loop = entry.Loop();
    source.Mute = false;
    source.Play();
}

// Fills both outputs and returns true only when both are usable; after false, `entry` may be set
// while `source` is still null. The configuration may fall back to another group or sound, but the
// container is looked up by the requested type, without a fallback.
bool ProjectAudio::Resolve(AudioGroupType audioGroupType, const std::string& name, const AudioInfo*& entry,
                           AudioSourceModel*& source) {
    const AudioGroup* group = _audioConfig->FindGroup(audioGroupType);
    entry = group ? group->FindAudioInfo(name) : nullptr;
    if (!entry) {
        Engine::Log::Error("Audio with name: " + name + " cannot play: no sound is configured");
        return false;
    }
    AudioContainer* container = FindContainer(audioGroupType);
    if (!container) {
        Engine::Log::Error("Group with type: " + AudioGroupTypeName(audioGroupType) + " has no container");
        return false;
    }
    source = container->GetAudioSourceModel(name);
    return source != nullptr;
}

void ProjectAudio::Play(AudioGroupType audioGroupType, const std::string& name, const glm::vec3& position) {
    const AudioInfo* entry = nullptr;
    AudioSourceModel* source = nullptr;
    if (!Resolve(audioGroupType, name, entry, source)) return;
    Start(source->Source(), *entry);
    // A position of (0, 0, 0) has squared length 0 and leaves a reused source where it last was;
    // (0.001, 0, 0) gives about 1e-6 and moves it.
    if (glm::dot(position, position) >= NO_POSITION_SQUARED) source->GetTransform().SetPosition(position);
}

void ProjectAudio::MuteSwitcher(AudioGroupType audioGroupType, const std::string& name, bool isMute) {
    AudioContainer* container = FindContainer(audioGroupType);
    if (!container) {
        Engine::Log::Error("Group with type: " + AudioGroupTypeName(audioGroupType) + " has no container");
        return;
    }
    AudioSourceModel* source = container->GetAudioSourceModel(name);
    if (!source) return;
    Engine::AudioSource& audio = source->Source();
    // A loop is started once and then only muted and unmuted. An idle source is started too,
    // even one that held another sound before: otherwise the loop would never be heard.
    if (!audio.IsPlaying()) {
        const AudioGroup* group = _audioConfig->FindGroup(audioGroupType);
        if (const AudioInfo* entry = group ? group->FindAudioInfo(name) : nullptr) Start(audio, *entry);
    }
    // Set after Start, which clears the mute, so a loop first requested as muted runs silently
    // from the beginning.
    audio.Mute = isMute;
}

// Covers the two effect groups only; music and interface sounds go on. The sources keep playing
// while muted, so they still count as busy, and stay muted until Start or MuteSwitcher changes
// them.
void ProjectAudio::MuteAllEffectSounds() {
    for (AudioGroupType type : {AudioGroupType::EffectSounds, AudioGroupType::Effect3dSounds}) {
        AudioContainer* container = FindContainer(type);
        if (!container) continue;
        for (auto& source : container->AudioSources) {
            if (source) source->Source().Mute = true;
        }
    }
}

// Uses find rather than operator[], so asking for a volume adds no entry that would later be
// saved.
float ProjectAudio::GetVolume(AudioMixerGroups audioMixerGroups) {
    auto found = _volumeSettings.find(audioMixerGroups);
    return found == _volumeSettings.end() ? 1.0f : found->second;
}

void ProjectAudio::MasterSwitcher(bool state) { ChangeVolume(AudioMixerGroups::Master, state ? 1.0f : 0.0f); }

// The earlier volume is not remembered: turning the music off at 0.3 and on again gives 1.
void ProjectAudio::MusicSwitcher(bool isMuted) {
    float volume = isMuted ? 1.0f : 0.0f;
    ChangeVolume(AudioMixerGroups::Music, volume);
    _onMusicVolumeChanged.Invoke(volume);
}

void ProjectAudio::SoundSwitcher(bool isMuted) {
    float volume = isMuted ? 1.0f : 0.0f;
    ChangeVolume(AudioMixerGroups::Sounds, volume);
    ChangeVolume(AudioMixerGroups::UI, volume);
    _onSoundVolumeChanged.Invoke(volume);
}

void ProjectAudio::ChangeMusicVolume(float volume) {
    ChangeVolume(AudioMixerGroups::Music, volume);
    _onMusicVolumeChanged.Invoke(volume);
}

// The event is raised once, after both groups have changed, so a listener reading either volume
// sees the new one.
void ProjectAudio::ChangeSoundVolume(float volume) {
    ChangeVolume(AudioMixerGroups::Sounds, volume);
    ChangeVolume(AudioMixerGroups::UI, volume);
    _onSoundVolumeChanged.Invoke(volume);
}

void ProjectAudio::SaveAudioSettings() {
    if (!_storageService) {
        Engine::Log::Error("ProjectAudio: no storage service; the volumes are not saved");
        return;
    }
    _storageService->SaveData(Services::Storage::StorageConstants::AUDIO_SETTINGS, _volumeSettings);
}

// Builds a new map with exact group names and volumes from 0 to 1, adding a note for each change.
// A separate map is needed because `volumes` is still being read in the loop.
void ProjectAudio::MendVolumes(StoredVolumes& volumes, Services::Storage::IStorageService::Mendings& mendings) {
    StoredVolumes mended;
    for (const auto& [name, volume] : volumes) {
        auto group = Engine::EnumFromName<AudioMixerGroups>(name);
        if (!group) {
            mendings.push_back("\"" + name + "\" is no mixer group, dropped");
            continue;
        }
        const std::string exact = AudioMixerGroupsName(*group);
        // An entry under the exact name wins wherever it stands in the record; among several
        // inexact names for one group, the first met is kept.
        if (name != exact && (volumes.contains(exact) || mended.contains(exact))) {
            mendings.push_back("\"" + name + "\" repeats \"" + exact + "\", dropped");
            continue;
        }
        if (name != exact) mendings.push_back("\"" + name + "\" renamed \"" + exact + "\"");
        // A stored 1.5 becomes 1 with a note, while 0.4 passes through without one.
        float inRange = std::clamp(volume, 0.0f, 1.0f);
        if (inRange != volume) mendings.push_back(fmt::format("\"{}\" {} brought to {}", exact, volume, inRange));
        mended[exact] = inRange;
    }
    volumes = std::move(mended);
}

float ProjectAudio::SqrtToDecibel(float volume) {
    // max() also turns a NaN into 0, so the mixer never receives one.
    float root = std::min(1.0f, std::sqrt(std::max(0.0f, volume)));
    return (AudioConstants::MAX_VOLUME - AudioConstants::MIN_VOLUME) * root + AudioConstants::MIN_VOLUME;
}

// The volume is recorded even when there is no mixer, so GetVolume and saving still work. The map
// keeps the linear value; only the mixer receives decibels.
void ProjectAudio::ChangeVolume(AudioMixerGroups type, float volume) {
    // The mixer's answer (whether it exposes the parameter) does not matter here.
    if (const auto& mixer = _audioConfig->AudioMixer()) mixer->SetFloat(AudioMixerGroupsName(type), SqrtToDecibel(volume));
    _volumeSettings[type] = volume;
}

} // namespace Audio
