/*
 * Holds the mixer and the group entries, and finds an entry by type with a linear search. The
 * pointer it returns refers into the configuration's own vector, so it must not outlive the
 * configuration.
 */
#include "Audio/Data/AudioConfig.h"

#include "engine/Core/Log.h"

namespace Audio {

AudioConfig::AudioConfig(std::shared_ptr<Engine::AudioMixer> audioMixer, std::vector<AudioGroup> audioGroups)
    : _audioMixer(std::move(audioMixer)), _audioGroups(std::move(audioGroups)) {}

const AudioGroup* AudioConfig::FindGroup(AudioGroupType groupType) const {
    for (const AudioGroup& group : _audioGroups) {
        if (group.GroupType() == groupType) return &group;
    }
    Engine::Log::Error("Group with type: " + AudioGroupTypeName(groupType) +
                       " not found. Returned first group from array");
    return _audioGroups.empty() ? nullptr : &_audioGroups.front();
}

} // namespace Audio
