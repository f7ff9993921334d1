#pragma once
#include "Audio/Data/AudioGroupType.h"
#include "Audio/Data/AudioInfo.h"
#include "engine/Sound/AudioMixerGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace Audio {

// The configuration of one group: its sounds, where they are mixed, and whether the group plays
// everything on a single source (each new sound replacing the last, as music does).
class AudioGroup {
public:
    AudioGroup() = default;
    AudioGroup(AudioGroupType groupType, std::shared_ptr<Engine::AudioMixerGroup> audioMixerGroup,
               bool isOneAudioSource, std::vector<AudioInfo> audios);

    AudioGroupType GroupType() const { return _groupType; }
    const std::shared_ptr<Engine::AudioMixerGroup>& AudioMixerGroup() const { return _audioMixerGroup; }
    bool IsOneAudioSource() const { return _isOneAudioSource; }
    const std::vector<AudioInfo>& Audios() const { return _audios; }

    // The sound with that id (exact); else logs and gives the first sound. Null only when the
    // group has no sounds at all.
    const AudioInfo* FindAudioInfo(const std::string& name) const;

private:
    AudioGroupType _groupType = AudioGroupType::Master;
    std::shared_ptr<Engine::AudioMixerGroup> _audioMixerGroup;
    bool _isOneAudioSource = false;
    std::vector<AudioInfo> _audios;
};

} // namespace Audio
