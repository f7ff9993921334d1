#pragma once
#include "engine/Timeline/Timeline.h"

#include <filesystem>

namespace Engine {
class Scene;
}
namespace GamePlay {
class GameSystem;
}

namespace Content {

// The battle scene's two cutscenes: their players with what they show (a camera of their own;
// the end one's stand-in character), their timelines read from the content folder, and their
// signals bound to the battle's coordinator.
class CutsceneContent {
public:
    static constexpr const char* START_TIMELINE_FILE = "timelines/start-cutscene.json";
    static constexpr const char* END_TIMELINE_FILE = "timelines/end-cutscene.json";
    // The players' objects; the tracks name the parts under them.
    static constexpr const char* START_CUTSCENE = "StartCutscene";
    static constexpr const char* END_CUTSCENE = "EndCutscene";
    static constexpr const char* CAMERA = "Camera";
    static constexpr const char* FOCUS = "Focus";
    static constexpr const char* CHARACTER = "Character";
    // Above the brain's other cameras: a cutscene's camera takes the view while it is on.
    static constexpr int CAMERA_PRIORITY = 20;

    /// A timeline file of the content folder.
    /// @warning Throws ContentError naming the file for what the timeline reader refuses.
    static Engine::Timeline ReadTimeline(const std::filesystem::path& file);
    /// Adds both players to `scene` and hands them to the coordinator's cutscene part.
    static void Build(Engine::Scene& scene, GamePlay::GameSystem& gameSystem);
};

} // namespace Content
