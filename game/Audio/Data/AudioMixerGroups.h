#pragma once
#include "engine/Json/EnumNames.h"

#include <cstdint>
#include <string>

namespace Audio {

// The mixer's volume groups. A value's name is both the mixer's exposed volume parameter and
// the group's key in the saved "AudioSettings".
enum class AudioMixerGroups : std::int32_t {
    Master = 0,
    Music = 1,
    Sounds = 2,
    UI = 3,
};

std::string AudioMixerGroupsName(AudioMixerGroups group);

} // namespace Audio

template <>
struct Engine::EnumNames<Audio::AudioMixerGroups> {
    static constexpr EnumEntry<Audio::AudioMixerGroups> ENTRIES[] = {
        {Audio::AudioMixerGroups::Master, "Master"},
        {Audio::AudioMixerGroups::Music, "Music"},
        {Audio::AudioMixerGroups::Sounds, "Sounds"},
        {Audio::AudioMixerGroups::UI, "UI"},
    };
};
