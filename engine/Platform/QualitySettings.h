#pragma once
#include <string>
#include <vector>

namespace Engine {

// The graphics quality levels the renderer knows, lowest first. The scene pass reads the current
// level every frame it draws, so a change shows on the next frame; what each level changes
// (shadows, particle counts, resolution) is listed in engine/Render/RenderQuality.h.
class QualitySettings {
public:
    /// The levels' names, lowest first: "Low", "Medium", "High"; a level is an index here.
    static const std::vector<std::string>& Names();
    /// The level last set, as it was given (it may lie outside Names()).
    static int GetQualityLevel();
    /// Sets the level the renderer draws at from the next frame. Out-of-range levels are clamped
    /// when the renderer reads them, never rejected here. `applyExpensiveChanges` changes nothing:
    /// every change takes effect the same way.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    /// The level before any is set: the highest.
    static int DefaultLevel() { return DEFAULT_LEVEL; }
    /// Back to the default level (tests).
    static void Reset();

private:
    static constexpr int DEFAULT_LEVEL = 2;
    static inline int _level = DEFAULT_LEVEL;
};

} // namespace Engine
