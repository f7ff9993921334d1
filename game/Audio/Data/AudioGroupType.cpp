/*
 * Gives a type's name from the EnumNames table, or its number as text when it has none.
 */
#include "Audio/Data/AudioGroupType.h"

namespace Audio {

std::string AudioGroupTypeName(AudioGroupType type) {
    if (auto name = Engine::EnumToName(type)) return std::string(*name);
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Audio
