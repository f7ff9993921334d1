#pragma once

namespace Engine {
class Scene;
class Sky;
} // namespace Engine

namespace Content {

// What the battle scene shows its rooms with: the main camera and its two shots, the sun and the
// sky. The character finds the camera's controller on the main camera when it wakes.
class BattleStageContent {
public:
    static constexpr const char* MAIN_CAMERA = "Main Camera";
    static constexpr const char* FOLLOW_CAMERA = "FollowCamera";
    static constexpr const char* AFK_CAMERA = "AfkCamera";
    static constexpr const char* SUN = "Sun";
    static constexpr const char* SKY = "Sky";

    /// Height of the follow shot above the character; its depth comes from the tilt setting.
    static constexpr float FOLLOW_HEIGHT = 8.5f;
    /// Field of view of the main camera, in degrees.
    static constexpr float FIELD_OF_VIEW = 60.0f;

    /// Adds the camera rig, the sun and the sky to `scene`; the sky is returned for the map
    /// manager, which gives it the selected theme's colours.
    /// @warning Call it after the scene's context is made: the controller is injected by it.
    static Engine::Sky& Build(Engine::Scene& scene);
};

} // namespace Content
