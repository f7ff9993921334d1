/*
 * Maps the current quality level to scene pass settings, looked up afresh on each call.
 */
#include "engine/Render/RenderQuality.h"

#include "engine/Platform/QualitySettings.h"

#include <algorithm>

namespace Engine {

RenderQuality RenderQuality::ForLevel(int level) {
    const int highest = static_cast<int>(QualitySettings::Names().size()) - 1;
    // With no names at all, highest is -1; the inner max keeps the clamp's range valid.
    level = std::clamp(level, 0, std::max(highest, 0));
    switch (level) {
    case 0: return {0, 0, 1, 0.35f, 2.0f / 3.0f};
    case 1: return {1, 1024, 1, 0.65f, 1.0f};
    default: return {level, 2048, 2, 1.0f, 1.0f};
    }
}

RenderQuality RenderQuality::Current() { return ForLevel(QualitySettings::GetQualityLevel()); }

} // namespace Engine
