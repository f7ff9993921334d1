#pragma once
#include "engine/Json/EnumNames.h"

#include <cstdint>
#include <string>

namespace Audio {

// The groups callers play sounds in. Stored and compared as numbers; the name names a group's
// container and shows in messages.
enum class AudioGroupType : std::int32_t {
    Master = 0,
    Music = 1,
    UiSounds = 2,
    EffectSounds = 3,
    Effect3dSounds = 4,
};

std::string AudioGroupTypeName(AudioGroupType type);

} // namespace Audio

template <>
struct Engine::EnumNames<Audio::AudioGroupType> {
    static constexpr EnumEntry<Audio::AudioGroupType> ENTRIES[] = {
        {Audio::AudioGroupType::Master, "Master"},
        {Audio::AudioGroupType::Music, "Music"},
        {Audio::AudioGroupType::UiSounds, "UiSounds"},
        {Audio::AudioGroupType::EffectSounds, "EffectSounds"},
        {Audio::AudioGroupType::Effect3dSounds, "Effect3dSounds"},
    };
};
