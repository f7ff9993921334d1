/*
 * Holds one group's sounds and finds one by comparing ids in order, so the first of two equal ids
 * is used. The result points into the group's own vector and is valid only while the group lives.
 */
#include "Audio/Data/AudioGroup.h"

#include "engine/Core/Log.h"

namespace Audio {

AudioGroup::AudioGroup(AudioGroupType groupType, std::shared_ptr<Engine::AudioMixerGroup> audioMixerGroup,
                       bool isOneAudioSource, std::vector<AudioInfo> audios)
    : _groupType(groupType),
      _audioMixerGroup(std::move(audioMixerGroup)),
      _isOneAudioSource(isOneAudioSource),
      _audios(std::move(audios)) {}

const AudioInfo* AudioGroup::FindAudioInfo(const std::string& name) const {
    for (const AudioInfo& audio : _audios) {
        if (audio.ID() == name) return &audio;
    }
    Engine::Log::Error("Audio with name: " + name + " not found. Returned first audio from array");
    return _audios.empty() ? nullptr : &_audios.front();
}

} // namespace Audio
