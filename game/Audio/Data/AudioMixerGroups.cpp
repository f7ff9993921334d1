/*
 * Gives a mixer group's name from the EnumNames table; a value outside it, such as 7, gives "7".
 */
#include "Audio/Data/AudioMixerGroups.h"

namespace Audio {

std::string AudioMixerGroupsName(AudioMixerGroups group) {
    if (auto name = Engine::EnumToName(group)) return std::string(*name);
    return std::to_string(static_cast<std::int32_t>(group));
}

} // namespace Audio
