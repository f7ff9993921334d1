/*
 * Drives a material's emission colour with one reusable tween. `Take` has to come first: it gives
 * the renderer its own material, records the hue and builds the tween that `SetIntensity` later
 * retargets and replays. The tween looks its renderer up at each read and write, so it follows a
 * later `Take` and does nothing once the renderer is gone.
 */
#include "GamePlay/Entities/Enemies/Move/EmissionGlow.h"

#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Tween/Tweens.h"

#include <algorithm>
#include <memory>

namespace GamePlay::Entities::Enemies::Move {

glm::vec4 EmissionGlow::Current(const Engine::Material& material) {
    if (material.HasVector(EMISSION_COLOR)) return material.GetVector(EMISSION_COLOR);
    return glm::vec4(material.EmissionColour, 1.0f);
}

glm::vec4 EmissionGlow::Target(const glm::vec4& colour, float intensity) {
    float brightest = std::max({colour.x, colour.y, colour.z});
    // Colour (0.5, 0.25, 0) at intensity 3.7 is scaled by 7.4 to (3.7, 1.85, 0). Alpha is scaled
    // by the same factor.
    if (brightest > 0.0f) return colour * (intensity / brightest);
    return glm::vec4(intensity);
}

// Keeps the vector and the plain emission field in step; the plain one drops alpha.
void EmissionGlow::Write(Engine::Material& material, const glm::vec4& colour) {
    material.SetVector(EMISSION_COLOR, colour);
    material.EmissionColour = glm::vec3(colour);
}

void EmissionGlow::Take(Engine::MeshRenderer& renderer) {
    Stop();
    renderer.SetMaterial(std::make_shared<Engine::Material>(renderer.GetMaterial()));
    _renderer = &renderer;
    // Fetched after the swap, so that the writes below reach the copy and not the shared material.
    Engine::Material& material = renderer.GetMaterial();
    _hue = Current(material);
    Write(material, _hue);
    // The keyword's entry made now, at the spawn, and kept aside while the glow is off.
    if (!material.IsKeywordEnabled(EMISSION_KEYWORD) && !_keyword) {
        material.EnableKeyword(EMISSION_KEYWORD);
        _keyword = material.Keywords.extract(EMISSION_KEYWORD);
    }
    if (_motion) return;
    _motion = std::make_shared<Engine::PropertyTween<glm::vec4>>(
        [this] {
            Engine::MeshRenderer* live = _renderer.Get();
            return live ? Current(live->GetMaterial()) : glm::vec4(0.0f);
        },
        [this](glm::vec4 colour) {
            if (Engine::MeshRenderer* live = _renderer.Get()) Write(live->GetMaterial(), colour);
        },
        glm::vec4(0.0f), DURATION);
    _motion->EaseType = Engine::Ease::InOutSine;
}

void EmissionGlow::SetIntensity(float intensity) {
    Stop();
    auto* renderer = _renderer.Get();
    if (!renderer || !_motion) return;
    SwitchKeyword(renderer->GetMaterial(), intensity > 0.0f);
    // Always derived from the stored hue, not the current colour, which may be black or halfway
    // through a fade.
    _motion->Retarget(Target(_hue, intensity), DURATION);
    _tween = Engine::Tweens::Replay(_motion).SetTarget(renderer);
}

void EmissionGlow::SwitchKeyword(Engine::Material& material, bool on) {
    if (!on) {
        auto node = material.Keywords.extract(EMISSION_KEYWORD);
        // An extract that finds nothing gives an empty node, which must not replace the entry
        // already set aside.
        if (node) _keyword = std::move(node);
        return;
    }
    if (material.Keywords.contains(EMISSION_KEYWORD)) return;
    if (_keyword) {
        material.Keywords.insert(std::move(_keyword));
        _keyword = {};
    } else {
        material.EnableKeyword(EMISSION_KEYWORD);
    }
}

void EmissionGlow::Stop() { _tween.Kill(); }

} // namespace GamePlay::Entities::Enemies::Move
