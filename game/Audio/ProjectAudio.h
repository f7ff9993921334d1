#pragma once
#include "Audio/AudioContainer.h"
#include "Audio/Data/AudioConfig.h"
#include "Audio/IAudioManager.h"
#include "Installers/ILoadingInitialization.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/Scene/Template.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Services::Storage {
class IStorageService;
}

namespace Audio {

// The sound service: one object for the whole process, made from its template and kept across
// scene switches. At start-up it makes one container per configured group, loads the saved
// volumes and applies them to the mixer.
class ProjectAudio : public Engine::Component, public IAudioManager, public Installers::ILoadingInitialization {
public:
    ProjectAudio(std::shared_ptr<const AudioConfig> audioConfig, Engine::Template audioContainer,
                 Engine::Template audio3dContainer);

    void Inject(Engine::Container& container) override;
    void Construct(Services::Storage::IStorageService& storageService);

    int Priority() const override { return 1; }
    void Init() override;

    Engine::Event<float>& OnMusicVolumeChanged() override { return _onMusicVolumeChanged; }
    Engine::Event<float>& OnSoundVolumeChanged() override { return _onSoundVolumeChanged; }
    void Play(AudioGroupType audioGroupType, const std::string& name, const glm::vec3& position) override;
    void MuteSwitcher(AudioGroupType audioGroupType, const std::string& name, bool isMute) override;
    void MuteAllEffectSounds() override;
    float GetVolume(AudioMixerGroups audioMixerGroups) override;
    void MasterSwitcher(bool state) override;
    void MusicSwitcher(bool isMuted) override;
    void SoundSwitcher(bool isMuted) override;
    void ChangeMusicVolume(float volume) override;
    void ChangeSoundVolume(float volume) override;
    void SaveAudioSettings() override;

    // A linear volume as the mixer's decibels: 80 x min(1, sqrt(v)) - 80.
    static float SqrtToDecibel(float volume);

    // "AudioSettings" as stored: a volume under each mixer group's name.
    using StoredVolumes = std::map<std::string, float>;
    // Its reader (see IStorageService::LoadDataMended): volumes run from 0 to 1, one per mixer
    // group under the group's exact name; an entry of no group is dropped.
    static void MendVolumes(StoredVolumes& volumes, std::vector<std::string>& mendings);

    // The live container of a group, or null when the group is not configured.
    AudioContainer* FindContainer(AudioGroupType audioGroupType) const;

private:
    void ChangeVolume(AudioMixerGroups type, float volume);
    // The entry and the source a sound of the group plays on; false when there is none.
    bool Resolve(AudioGroupType audioGroupType, const std::string& name, const AudioInfo*& entry,
                 AudioSourceModel*& source);
    static void Start(Engine::AudioSource& source, const AudioInfo& entry);
    void CreateContainers();

    std::shared_ptr<const AudioConfig> _audioConfig;
    Engine::Template _audioContainer;
    Engine::Template _3dAudioContainer;
    std::map<AudioMixerGroups, float> _volumeSettings;
    Services::Storage::IStorageService* _storageService = nullptr;
    std::map<AudioGroupType, Engine::ObjectRef<AudioContainer>> _audioGroupContainer;
    Engine::Event<float> _onMusicVolumeChanged;
    Engine::Event<float> _onSoundVolumeChanged;
};

} // namespace Audio
