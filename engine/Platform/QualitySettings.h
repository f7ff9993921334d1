#pragma once
#include <string>
#include <vector>

namespace Engine {

// The graphics quality levels the renderer knows, lowest first. The scene pass reads the current
// level every frame it draws, so a change shows on the next frame; what each level changes
// (shadows, particle counts, resolution) is listed in engine/Render/RenderQuality.h.
class QualitySettings {
public:
    static const std::vector<std::string>& Names();
    static int GetQualityLevel();
    // Out-of-range levels are clamped when the renderer reads them, never rejected here.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int DefaultLevel() { return DEFAULT_LEVEL; }
    static void Reset();

private:
    static constexpr int DEFAULT_LEVEL = 2;
    static inline int _level = DEFAULT_LEVEL;
};

} // namespace Engine
