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
    if (brightest > 0.0f) return colour * (intensity / brightest);
    return glm::vec4(intensity);
}

void EmissionGlow::Write(Engine::Material& material, const glm::vec4& colour) {
    material.SetVector(EMISSION_COLOR, colour);
    material.EmissionColour = glm::vec3(colour);
}

void EmissionGlow::Take(Engine::MeshRenderer& renderer) {
    Stop();
    renderer.SetMaterial(std::make_shared<Engine::Material>(renderer.GetMaterial()));
    _renderer = &renderer;
    _hue = Current(renderer.GetMaterial());
}

void EmissionGlow::SetIntensity(float intensity) {
    Stop();
    auto* renderer = _renderer.Get();
    if (!renderer) return;
    std::shared_ptr<Engine::Material> material = renderer->SharedMaterial();
    glm::vec4 target = Target(_hue, intensity);
    if (intensity > 0.0f) material->EnableKeyword(EMISSION_KEYWORD);
    else material->DisableKeyword(EMISSION_KEYWORD);
    _tween = Engine::Tweens::Color([material] { return Current(*material); },
                                   [material](glm::vec4 colour) { Write(*material, colour); }, target, DURATION)
                 .SetEase(Engine::Ease::InOutSine)
                 .SetTarget(renderer);
}

void EmissionGlow::Stop() { _tween.Kill(); }

} // namespace GamePlay::Entities::Enemies::Move
