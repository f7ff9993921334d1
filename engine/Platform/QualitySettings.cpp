#include "engine/Platform/QualitySettings.h"

namespace Engine {

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names{"Low", "Medium", "High"};
    return names;
}

int QualitySettings::GetQualityLevel() { return _level; }

void QualitySettings::SetQualityLevel(int level, bool) { _level = level; }

void QualitySettings::Reset() { _level = DEFAULT_LEVEL; }

} // namespace Engine
