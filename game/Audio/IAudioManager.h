#pragma once
#include "Audio/Data/AudioGroupType.h"
#include "Audio/Data/AudioMixerGroups.h"
#include "engine/Core/Event.h"

#include <glm/glm.hpp>
#include <string>

namespace Audio {

// The sound service as the rest of the game sees it: plays named sounds of a group and sets
// the mixer's volumes (linear, 0 to 1). Volume changes are saved only by `SaveAudioSettings`.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    // Raised with the new music volume.
    virtual Engine::Event<float>& OnMusicVolumeChanged() = 0;
    // Raised with the new sound volume.
    virtual Engine::Event<float>& OnSoundVolumeChanged() = 0;

    // Plays sound `name` of the group; a position of (0, 0, 0) means the sound has no place.
    virtual void Play(AudioGroupType audioGroupType, const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) = 0;
    // Mutes or unmutes the source of a looping sound, starting the sound first when needed.
    virtual void MuteSwitcher(AudioGroupType audioGroupType, const std::string& name, bool isMute) = 0;
    virtual void MuteAllEffectSounds() = 0;
    // The current linear volume of the group; 1 when none is recorded.
    virtual float GetVolume(AudioMixerGroups audioMixerGroups) = 0;
    virtual void MasterSwitcher(bool state) = 0;
    // True turns the music on (volume 1), false off.
    virtual void MusicSwitcher(bool isMuted) = 0;
    // True turns the sounds on (volume 1), false off.
    virtual void SoundSwitcher(bool isMuted) = 0;
    virtual void ChangeMusicVolume(float volume) = 0;
    // Sets the gameplay and interface sound volumes together.
    virtual void ChangeSoundVolume(float volume) = 0;
    virtual void SaveAudioSettings() = 0;
};

} // namespace Audio
