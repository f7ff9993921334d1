#pragma once
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderQuality.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// One mesh to draw: where, with what. The pointers stay valid until the frame's end (the
// renderers they come from are destroyed only after drawing).
struct DrawItem {
    /// The renderer's mesh and material (never null in a list the scene pass built).
    const Mesh* MeshToDraw = nullptr;
    const Material* MaterialToDraw = nullptr;
    /// The object's local-to-world matrix.
    glm::mat4 World{1.0f};
    /// The renderer's shadow switches.
    bool CastShadows = true;
    bool ReceiveShadows = true;
    /// Whether the matrix mirrors (its triangles turn around on screen).
    bool Mirrored = false;
    /// Squared distance from the camera to the object's origin (what the transparent order uses).
    float CameraDistanceSquared = 0;
};

// Items of one list drawn by one call: the same mesh drawn the same way (shadows received,
// mirrored or not, depth written or not). Each item keeps its own matrix and its material's
// colours, so renderers with materials of their own still share a batch.
struct DrawBatch {
    /// The first of the batch's entries in its `DrawBatches::Order`, and how many there are.
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
};

// How one list of items is drawn: the items' indices batch by batch, and the batches in the
// order they are drawn.
struct DrawBatches {
    /// Indices into the list's items.
    std::vector<std::uint32_t> Order;
    std::vector<DrawBatch> Batches;

    void Clear() {
        Order.clear();
        Batches.clear();
    }
};

// One camera-facing quad.
struct ParticleQuad {
    /// Centre in the world, width in world units, colour with alpha.
    glm::vec3 Position{0.0f};
    float Size = 0;
    glm::vec4 Colour{1.0f};
};

// Everything the scene pass hands to a renderer for one frame: the view, the light, the sky, the
// meshes (opaque ones, then transparent ones far to near) and the particles.
struct RenderList {
    /// The drawing camera: world to view, view to clip, where it is, and its lens.
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::vec3 CameraPosition{0.0f};
    float Near = 0.3f;
    float Far = 500.0f;
    float FieldOfView = 60.0f;
    float Aspect = 1.0f;

    /// The sky's gradient, when the scene has one.
    bool HasSky = false;
    glm::vec3 SkyTop{0.0f}, SkyHorizon{0.0f}, SkyBottom{0.0f};
    float SkySharpness = 1.0f;
    /// What fills the frame behind the scene when there is no sky.
    glm::vec4 ClearColour{0.0f, 0.0f, 0.0f, 1.0f};

    /// The sun; without one, the scene is lit by a white ambient only.
    bool HasLight = false;
    glm::vec3 LightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 LightColour{0.0f};                   // colour × intensity
    bool Shadows = false;                          // the light's wish and the quality level's
    /// World to the shadow map's clip space, when `Shadows`.
    glm::mat4 LightViewProjection{1.0f};
    float ShadowStrength = 0.0f;
    glm::vec3 Ambient{0.0f};

    /// What the quality level allows this frame.
    RenderQuality Quality;

    /// Opaque meshes in the camera's view, in the order their renderers were enabled.
    std::vector<DrawItem> Opaque;
    /// Blended meshes in the camera's view, farthest from the camera first.
    std::vector<DrawItem> Transparent;
    /// Opaque meshes drawn into the shadow map, when `Shadows`: those in the map's view whose
    /// shadow may fall on something seen, whether or not they are seen themselves.
    std::vector<DrawItem> ShadowCasters;
    /// How each list is drawn: the opaque ones grouped by mesh, the nearest group first and
    /// near to far within; the transparent ones in their order, neighbours of one mesh together.
    DrawBatches OpaqueBatches;
    DrawBatches TransparentBatches;
    DrawBatches ShadowBatches;
    /// Every live particle of every playing system.
    std::vector<ParticleQuad> Particles;

    /// The mesh draws this list makes: its batches, the shadow map's when `Shadows`.
    int MeshDraws() const {
        const std::size_t shadow = Shadows ? ShadowBatches.Batches.size() : 0;
        return static_cast<int>(OpaqueBatches.Batches.size() + TransparentBatches.Batches.size() + shadow);
    }

    /// How far from the camera shadows are drawn, in world units.
    static constexpr float SHADOW_DISTANCE = 45.0f;

    /// Empties the lists, keeping their storage.
    void Clear() {
        Opaque.clear();
        Transparent.clear();
        ShadowCasters.clear();
        OpaqueBatches.Clear();
        TransparentBatches.Clear();
        ShadowBatches.Clear();
        Particles.clear();
    }
};

} // namespace Engine
