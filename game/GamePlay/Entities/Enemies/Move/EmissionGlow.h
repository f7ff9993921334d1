#pragma once
#include "engine/Tween/TweenHandle.h"

#include <glm/glm.hpp>

namespace Engine {
class MeshRenderer;
struct Material;
} // namespace Engine

namespace GamePlay::Entities::Enemies::Move {

// The glow of an aggressive chaser: its material's emission colour, brightened to an intensity
// while it keeps its hue.
class EmissionGlow {
public:
    static constexpr const char* EMISSION_COLOR = "_EmissionColor";
    static constexpr const char* EMISSION_KEYWORD = "_EMISSION";
    static constexpr float DURATION = 0.1f;

    // The material's emission colour ("_EmissionColor", else its plain emission with alpha 1).
    static glm::vec4 Current(const Engine::Material& material);
    // `colour` scaled so that its brightest channel equals `intensity`; grey at that intensity
    // when it is black.
    static glm::vec4 Target(const glm::vec4& colour, float intensity);
    // Tweens the renderer's emission to `intensity` (0 switches the glow off) and sets the
    // emission keyword.
    static Engine::TweenHandle SetIntensity(Engine::MeshRenderer& renderer, float intensity);
    // Gives the renderer a copy of its material, so that one enemy's glow does not light up
    // every enemy sharing the material.
    static void MakeOwnMaterial(Engine::MeshRenderer& renderer);
    static void Write(Engine::Material& material, const glm::vec4& colour);
};

} // namespace GamePlay::Entities::Enemies::Move
