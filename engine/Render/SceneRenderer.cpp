#include "engine/Render/SceneRenderer.h"

#include "engine/Render/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Render/IRenderer.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/RenderRegistry.h"
#include "engine/Render/Sky.h"
#include "engine/Scene/Transform.h"

#include <algorithm>

namespace Engine {

namespace {

// A frame that has not begun yet (a test stepping the loop by hand) is drawn as 16:9.
constexpr float DEFAULT_ASPECT = 16.0f / 9.0f;

float DistanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// Far ones first, so that near ones blend over them; ties keep their order. An insertion sort:
// stable without the scratch buffer `std::stable_sort` allocates, and quick on the few, nearly
// sorted transparent objects of a frame.
void SortFarToNear(std::vector<DrawItem>& items) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        DrawItem item = items[i];
        std::size_t j = i;
        for (; j > 0 && items[j - 1].CameraDistanceSquared < item.CameraDistanceSquared; --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

} // namespace

SceneRenderer::SceneRenderer(IRenderer& renderer) : _renderer(renderer) {}

void SceneRenderer::OnDraw() {
    if (Build(_renderer.FrameSize())) _renderer.DrawScene(_list);
}

bool SceneRenderer::Build(glm::ivec2 frameSize) {
    _list.Clear();
    Camera* camera = Camera::Main();
    if (!camera) return false;

    _list.Quality = RenderQuality::Current();
    _list.Aspect = frameSize.x > 0 && frameSize.y > 0 ? static_cast<float>(frameSize.x) / static_cast<float>(frameSize.y)
                                                      : DEFAULT_ASPECT;
    _list.View = camera->ViewMatrix();
    _list.Projection = camera->ProjectionMatrix(_list.Aspect);
    _list.CameraPosition = glm::vec3(camera->GetTransform().LocalToWorld()[3]);
    _list.Near = camera->Near;
    _list.Far = camera->Far;
    _list.FieldOfView = camera->FieldOfView;
    _list.ClearColour = camera->ClearColour;

    Sky* sky = Sky::Main();
    _list.HasSky = sky != nullptr;
    if (sky) {
        _list.SkyTop = sky->Top;
        _list.SkyHorizon = sky->Horizon;
        _list.SkyBottom = sky->Bottom;
        _list.SkySharpness = sky->Sharpness;
    }

    DirectionalLight* light = DirectionalLight::Main();
    _list.HasLight = light != nullptr;
    if (light) {
        _list.LightDirection = light->Direction();
        _list.LightColour = light->Colour * light->Intensity;
        _list.Ambient = light->AmbientColour;
        _list.Shadows = light->Shadows && _list.Quality.ShadowMapSize > 0;
        _list.ShadowStrength = light->ShadowStrength;
    } else {
        // Unlit scenes still read: full ambient, no sun.
        _list.LightColour = glm::vec3(0.0f);
        _list.Ambient = glm::vec3(1.0f);
        _list.Shadows = false;
    }

    for (MeshRenderer* renderer : RenderRegistry::MeshRenderers().Items()) {
        const Mesh* mesh = renderer->GetMesh();
        if (!mesh || mesh->Indices.empty()) continue;
        DrawItem item;
        item.MeshToDraw = mesh;
        item.MaterialToDraw = &renderer->GetMaterial();
        item.World = renderer->GetTransform().LocalToWorld();
        item.CastShadows = renderer->CastShadows;
        item.ReceiveShadows = renderer->ReceiveShadows;
        item.CameraDistanceSquared = DistanceSquared(glm::vec3(item.World[3]), _list.CameraPosition);
        (item.MaterialToDraw->Transparent ? _list.Transparent : _list.Opaque).push_back(item);
    }
    SortFarToNear(_list.Transparent);

    for (ParticleSystem* system : RenderRegistry::ParticleSystems().Items()) {
        const bool local = system->SimulationSpace == ParticleSystem::Space::Local;
        const glm::mat4 world = local ? system->GetTransform().LocalToWorld() : glm::mat4(1.0f);
        for (const ParticleSystem::Particle& particle : system->Particles()) {
            ParticleQuad quad;
            quad.Position = local ? glm::vec3(world * glm::vec4(particle.Position, 1.0f)) : particle.Position;
            quad.Size = system->SizeOf(particle);
            quad.Colour = system->ColourOf(particle);
            _list.Particles.push_back(quad);
        }
    }
    return true;
}

} // namespace Engine
