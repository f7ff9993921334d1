#include "engine/Render/SceneRenderer.h"

#include "engine/Render/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Render/Frustum.h"
#include "engine/Render/IRenderer.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/RenderRegistry.h"
#include "engine/Render/Sky.h"
#include "engine/Scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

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

// The shadow map's view: world to its clip space, and how deep it reaches along the light.
struct LightView {
    glm::mat4 ViewProjection{1.0f};
    float Depth = 0.0f;
};

// An orthographic view along the light around the part of the camera's view within the shadow
// distance, snapped to whole shadow texels so that shadow edges hold still while the camera moves.
LightView LightViewOf(const RenderList& list) {
    const float tanHalf = std::tan(glm::radians(list.FieldOfView) * 0.5f);
    const float farPlane = std::min(list.Far, RenderList::SHADOW_DISTANCE);
    const float nearPlane = list.Near;
    // The sphere around the slice of the view between near and far, on the view's axis.
    const glm::mat4 cameraWorld = glm::inverse(list.View);
    const glm::vec3 forward = glm::normalize(glm::vec3(cameraWorld[2]));
    const float halfHeight = farPlane * tanHalf, halfWidth = halfHeight * list.Aspect;
    const float farCorner2 = halfWidth * halfWidth + halfHeight * halfHeight;
    const float middle = std::clamp((farPlane * farPlane + farCorner2 - nearPlane * nearPlane) / (2.0f * (farPlane - nearPlane)),
                                    nearPlane, farPlane);
    const float radius = std::sqrt((farPlane - middle) * (farPlane - middle) + farCorner2);
    glm::vec3 centre = list.CameraPosition + forward * middle;

    const glm::vec3 direction = glm::normalize(list.LightDirection);
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 rotation = glm::lookAtLH(glm::vec3(0.0f), direction, up);
    const float texel = 2.0f * radius / static_cast<float>(std::max(list.Quality.ShadowMapSize, 1));
    glm::vec3 inLight = glm::vec3(rotation * glm::vec4(centre, 1.0f));
    inLight.x = std::floor(inLight.x / texel) * texel;
    inLight.y = std::floor(inLight.y / texel) * texel;
    centre = glm::vec3(glm::inverse(rotation) * glm::vec4(inLight, 1.0f));

    // Casters behind the sphere (a tall wall out of view) still throw their shadows into it.
    const float behind = radius + 40.0f;
    const glm::mat4 view = glm::lookAtLH(centre - direction * behind, centre, up);
    const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, behind + radius);
    return {projection * view, behind + radius};
}

// The part of the camera's view where shadows fall (within the shadow distance).
glm::mat4 ShadowedViewProjection(const RenderList& list) {
    const float farPlane = std::max(std::min(list.Far, RenderList::SHADOW_DISTANCE), list.Near * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(list.FieldOfView), list.Aspect, list.Near, farPlane) * list.View;
}

const Texture* TextureOf(const DrawItem& item) { return item.MaterialToDraw->MainTexture.get(); }

bool SamePart(const DrawItem& a, const DrawItem& b) {
    return a.MeshToDraw == b.MeshToDraw && a.FirstIndex == b.FirstIndex && a.IndexCount == b.IndexCount;
}

// Whether two items can be drawn by one call in the lit pass.
bool SameLitBatch(const DrawItem& a, const DrawItem& b) {
    return SamePart(a, b) && TextureOf(a) == TextureOf(b) && a.ReceiveShadows == b.ReceiveShadows &&
           a.Mirrored == b.Mirrored && a.MaterialToDraw->DepthWrite == b.MaterialToDraw->DepthWrite;
}

// The order that puts items of one sub-mesh together (then `Then` decides).
template <typename Then>
bool PartBefore(const DrawItem& x, const DrawItem& y, Then then) {
    if (x.MeshToDraw != y.MeshToDraw) return std::less<const Mesh*>()(x.MeshToDraw, y.MeshToDraw);
    if (x.FirstIndex != y.FirstIndex) return x.FirstIndex < y.FirstIndex;
    if (x.IndexCount != y.IndexCount) return x.IndexCount < y.IndexCount;
    return then();
}

// Cuts `batches.Order` into runs of neighbours that `same` puts together.
template <typename Same>
void CutIntoBatches(const std::vector<DrawItem>& items, DrawBatches& batches, Same same) {
    for (std::uint32_t i = 0; i < batches.Order.size(); ++i) {
        if (batches.Batches.empty() || !same(items[batches.Order[batches.Batches.back().First]], items[batches.Order[i]])) {
            batches.Batches.push_back({i, 0});
        }
        ++batches.Batches.back().Count;
    }
}

void FillOrder(const std::vector<DrawItem>& items, DrawBatches& batches) {
    batches.Order.resize(items.size());
    for (std::uint32_t i = 0; i < batches.Order.size(); ++i) batches.Order[i] = i;
}

// Opaque items grouped by how they are drawn, near to far within a group, and the groups by their
// nearest item: the depth test then skips shading much of what near ones hide (a software
// renderer pays for every shaded pixel).
void BatchOpaque(const std::vector<DrawItem>& items, DrawBatches& batches) {
    FillOrder(items, batches);
    std::sort(batches.Order.begin(), batches.Order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const DrawItem &x = items[a], &y = items[b];
        return PartBefore(x, y, [&] {
            if (TextureOf(x) != TextureOf(y)) return std::less<const Texture*>()(TextureOf(x), TextureOf(y));
            if (x.ReceiveShadows != y.ReceiveShadows) return x.ReceiveShadows < y.ReceiveShadows;
            if (x.Mirrored != y.Mirrored) return x.Mirrored < y.Mirrored;
            if (x.CameraDistanceSquared != y.CameraDistanceSquared) return x.CameraDistanceSquared < y.CameraDistanceSquared;
            return a < b;
        });
    });
    CutIntoBatches(items, batches, SameLitBatch);
    std::sort(batches.Batches.begin(), batches.Batches.end(), [&](const DrawBatch& a, const DrawBatch& b) {
        return items[batches.Order[a.First]].CameraDistanceSquared < items[batches.Order[b.First]].CameraDistanceSquared;
    });
}

// Blended items keep their far-to-near order; only neighbours of one kind share a call.
void BatchTransparent(const std::vector<DrawItem>& items, DrawBatches& batches) {
    FillOrder(items, batches);
    CutIntoBatches(items, batches, SameLitBatch);
}

// The shadow map has no order, no culled faces and no texture: one call per sub-mesh.
void BatchShadowCasters(const std::vector<DrawItem>& items, DrawBatches& batches) {
    FillOrder(items, batches);
    std::sort(batches.Order.begin(), batches.Order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return PartBefore(items[a], items[b], [&] { return a < b; }); });
    CutIntoBatches(items, batches, SamePart);
}

// What every sub-mesh of a renderer shares; `AddParts` fills in the material and the run.
DrawItem ItemOf(const MeshRenderer& renderer, const glm::vec3& cameraPosition) {
    DrawItem item;
    item.MeshToDraw = renderer.GetMesh();
    item.World = renderer.GetTransform().LocalToWorld();
    item.TextureScale = renderer.MainTextureScale;
    item.TextureOffset = renderer.MainTextureOffset;
    item.CastShadows = renderer.CastShadows;
    item.ReceiveShadows = renderer.ReceiveShadows;
    item.Mirrored = glm::determinant(glm::mat3(item.World)) < 0.0f;
    item.CameraDistanceSquared = DistanceSquared(glm::vec3(item.World[3]), cameraPosition);
    return item;
}

// Blended with an alpha of nothing, it would change no pixel.
bool Invisible(const Material& material) { return material.Transparent && material.Colour.w <= 0.0f; }

// The sub-meshes a renderer draws: one per material, as far as the mesh has them.
int DrawnParts(const MeshRenderer& renderer) {
    return std::min(renderer.GetMesh()->SubMeshCount(), static_cast<int>(renderer.SharedMaterials().size()));
}

// What a renderer's sub-meshes need of the list, seen together.
struct PartsSeen {
    bool Visible = false;
    bool Opaque = false;
};

PartsSeen SeeParts(const MeshRenderer& renderer) {
    PartsSeen seen;
    const int parts = DrawnParts(renderer);
    for (int i = 0; i < parts; ++i) {
        const Material& material = *renderer.SharedMaterials()[static_cast<std::size_t>(i)];
        if (Invisible(material)) continue;
        seen.Visible = true;
        seen.Opaque = seen.Opaque || !material.Transparent;
    }
    return seen;
}

// The part of a sub-mesh's run to draw: from the first to the last of the mesh's clusters within
// it whose box, moved into the world, `inView` keeps; all of it for a mesh without clusters, and
// nothing when none is kept. One run keeps a large merged mesh one draw, while the parts of it
// out of view cost the renderer no vertices.
template <typename InView>
Mesh::SubMesh RunInView(const Mesh& mesh, Mesh::SubMesh run, const glm::mat4& world, InView inView) {
    if (mesh.Clusters.empty()) return run;
    const std::uint32_t end = run.FirstIndex + run.IndexCount;
    std::uint32_t first = end, last = run.FirstIndex;
    for (const Mesh::Cluster& cluster : mesh.Clusters) {
        if (cluster.FirstIndex < run.FirstIndex || cluster.FirstIndex + cluster.IndexCount > end) continue;
        if (cluster.FirstIndex >= first && cluster.FirstIndex + cluster.IndexCount <= last) continue;
        if (!inView(cluster.Box.Transformed(world))) continue;
        first = std::min(first, cluster.FirstIndex);
        last = std::max(last, cluster.FirstIndex + cluster.IndexCount);
    }
    return first < last ? Mesh::SubMesh{first, last - first} : Mesh::SubMesh{run.FirstIndex, 0};
}

// One item per sub-mesh the renderer draws, each with its material and the run of its indices
// that `inView` keeps, into `opaque` or `transparent` by its material (`transparent` null: the
// blended ones are left out).
template <typename InView>
void AddParts(const MeshRenderer& renderer, const DrawItem& shared, std::vector<DrawItem>& opaque,
              std::vector<DrawItem>* transparent, InView inView) {
    const Mesh& mesh = *renderer.GetMesh();
    const auto total = static_cast<std::uint32_t>(mesh.Indices.size());
    const int parts = DrawnParts(renderer);
    for (int i = 0; i < parts; ++i) {
        const Material& material = *renderer.SharedMaterials()[static_cast<std::size_t>(i)];
        if (Invisible(material) || (material.Transparent && !transparent)) continue;
        Mesh::SubMesh run = mesh.GetSubMesh(i);
        if (run.FirstIndex >= total) continue;
        run.IndexCount = std::min(run.IndexCount, total - run.FirstIndex);
        run = RunInView(mesh, run, shared.World, inView);
        if (run.IndexCount == 0) continue;
        DrawItem item = shared;
        item.MaterialToDraw = &material;
        item.SubMesh = i;
        item.FirstIndex = run.FirstIndex;
        item.IndexCount = run.IndexCount;
        (material.Transparent ? *transparent : opaque).push_back(item);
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

    const LightView lightView = _list.Shadows ? LightViewOf(_list) : LightView{};
    _list.LightViewProjection = lightView.ViewProjection;
    const Frustum view(_list.Projection * _list.View);
    const Frustum lit(lightView.ViewProjection);
    _mayCast.clear();
    Bounds receivers;
    bool anyReceiver = false;
    for (MeshRenderer* renderer : RenderRegistry::MeshRenderers().Items()) {
        const Mesh* mesh = renderer->GetMesh();
        if (!mesh || mesh->Indices.empty()) continue;
        const PartsSeen seen = SeeParts(*renderer);
        if (!seen.Visible) continue;
        const Bounds& bounds = renderer->WorldBounds();
        if (_list.Shadows && seen.Opaque && renderer->CastShadows && lit.Overlaps(bounds)) _mayCast.push_back(renderer);
        if (!view.Overlaps(bounds)) continue;
        if (renderer->ReceiveShadows) {
            receivers = anyReceiver ? receivers.Union(bounds) : bounds;
            anyReceiver = true;
        }
        AddParts(*renderer, ItemOf(*renderer, _list.CameraPosition), _list.Opaque, &_list.Transparent,
                 [&view](const Bounds& box) { return view.Overlaps(box); });
    }
    // A caster counts when its shadow, thrown along the light as far as the map reaches, may fall
    // on something seen that takes shadows, within the shadow distance.
    if (_list.Shadows && anyReceiver) {
        Frustum shadowed(ShadowedViewProjection(_list));
        shadowed.Limit(receivers);
        const glm::vec3 reach = glm::normalize(_list.LightDirection) * lightView.Depth;
        for (const MeshRenderer* renderer : _mayCast) {
            auto throwsShadowInView = [&shadowed, &reach](const Bounds& box) { return shadowed.OverlapsSwept(box, reach); };
            if (throwsShadowInView(renderer->WorldBounds()))
                AddParts(*renderer, ItemOf(*renderer, _list.CameraPosition), _list.ShadowCasters, nullptr, throwsShadowInView);
        }
    }
    SortFarToNear(_list.Transparent);
    BatchOpaque(_list.Opaque, _list.OpaqueBatches);
    BatchTransparent(_list.Transparent, _list.TransparentBatches);
    BatchShadowCasters(_list.ShadowCasters, _list.ShadowBatches);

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
