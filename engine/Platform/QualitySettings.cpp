#include "engine/Platform/QualitySettings.h"

namespace Engine {

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names{"Low", "Medium", "High"};
    return names;
}

namespace {
// Made before the first frame: the particles ask for the names in the middle of a battle.
[[maybe_unused]] const std::vector<std::string>& g_names = QualitySettings::Names();
} // namespace

int QualitySettings::GetQualityLevel() { return _level; }

void QualitySettings::SetQualityLevel(int level, bool) { _level = level; }

void QualitySettings::Reset() { _level = DEFAULT_LEVEL; }

} // namespace Engine
