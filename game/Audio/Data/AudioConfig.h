#pragma once
#include "Audio/Data/AudioGroup.h"
#include "engine/Sound/AudioMixer.h"

#include <memory>
#include <vector>

namespace Audio {

// The sound service's configuration asset: the mixer (volume parameters "Master", "Music",
// "Sounds", "UI" in decibels) and one entry per group type.
class AudioConfig {
public:
    AudioConfig() = default;
    AudioConfig(std::shared_ptr<Engine::AudioMixer> audioMixer, std::vector<AudioGroup> audioGroups);

    const std::shared_ptr<Engine::AudioMixer>& AudioMixer() const { return _audioMixer; }
    const std::vector<AudioGroup>& AudioGroups() const { return _audioGroups; }

    // The first entry of that type; else logs and gives the first entry. Null only when there
    // are no entries at all.
    const AudioGroup* FindGroup(AudioGroupType groupType) const;

private:
    std::shared_ptr<Engine::AudioMixer> _audioMixer;
    std::vector<AudioGroup> _audioGroups;
};

} // namespace Audio
