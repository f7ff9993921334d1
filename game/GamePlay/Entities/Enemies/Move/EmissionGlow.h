#pragma once
#include "engine/Core/Object.h"
#include "engine/Tween/PropertyTween.h"
#include "engine/Tween/TweenHandle.h"

#include <glm/glm.hpp>

#include <memory>
#include <set>
#include <string>

namespace Engine {
class MeshRenderer;
struct Material;
} // namespace Engine

namespace GamePlay::Entities::Enemies::Move {

// The glow of an aggressive chaser: its material's emission colour, brightened to an intensity
// while it keeps its hue. The hue is the one the renderer's material had when the glow took it,
// so a glow switched off (black) lights up in the same hue at the next chase.
//
// A chaser glows and calms many times a run: one tween kept and replayed, and the keyword's
// entry kept while it is off, make a change touch no heap.
class EmissionGlow {
public:
    EmissionGlow() = default;
    // Its tween writes through this glow: it stays where it was made.
    EmissionGlow(const EmissionGlow&) = delete;
    EmissionGlow& operator=(const EmissionGlow&) = delete;

    static constexpr const char* EMISSION_COLOR = "_EmissionColor";
    static constexpr const char* EMISSION_KEYWORD = "_EMISSION";
    static constexpr float DURATION = 0.1f;

    // The material's emission colour ("_EmissionColor", else its plain emission with alpha 1).
    static glm::vec4 Current(const Engine::Material& material);
    // `colour` scaled so that its brightest channel equals `intensity`; grey at that intensity
    // when it is black.
    static glm::vec4 Target(const glm::vec4& colour, float intensity);
    static void Write(Engine::Material& material, const glm::vec4& colour);

    // Gives the renderer a copy of its material, so that one enemy's glow does not light up
    // every enemy sharing the material, and keeps that material's emission as the hue (written
    // to its emission colour at once, so that the glow's writes add no entry).
    void Take(Engine::MeshRenderer& renderer);
    // Tweens the emission to the hue at `intensity` (0 switches the glow off) and sets the
    // emission keyword; the running tween is killed where it stands. Nothing without a renderer.
    // It works on whichever material the renderer has at the time.
    void SetIntensity(float intensity);
    // Kills the running tween where it stands.
    void Stop();

private:
    void SwitchKeyword(Engine::Material& material, bool on);

    Engine::ObjectRef<Engine::MeshRenderer> _renderer;
    glm::vec4 _hue{0.0f};
    std::shared_ptr<Engine::PropertyTween<glm::vec4>> _motion;
    Engine::TweenHandle _tween;
    // The keyword's entry, taken out of the material while the glow is off.
    std::set<std::string>::node_type _keyword;
};

} // namespace GamePlay::Entities::Enemies::Move
