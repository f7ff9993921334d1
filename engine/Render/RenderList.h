#pragma once
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderQuality.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

/// One sub-mesh to draw: where, with what (its renderer's material for that sub-mesh).
/// @warning The pointers are the renderer's: good until the frame's end (renderers are
/// destroyed only after drawing), never to be kept for a later frame.
struct DrawItem {
    /// The renderer's mesh (never null in a list the scene pass built).
    const Mesh* MeshToDraw = nullptr;
    /// The renderer's material for this sub-mesh (never null in a list the scene pass built).
    const Material* MaterialToDraw = nullptr;
    /// Which of the mesh's sub-meshes this is.
    int SubMesh = 0;
    /// The run of the mesh's indices drawn (within them in a list the scene pass built): the
    /// sub-mesh's, or, for a mesh with clusters, its part from the first cluster kept to the last.
    std::uint32_t FirstIndex = 0;
    /// How many indices the run has.
    std::uint32_t IndexCount = 0;
    /// The object's local-to-world matrix.
    glm::mat4 World{1.0f};
    /// The renderer's `MainTextureScale`.
    glm::vec2 TextureScale{1.0f};
    /// The renderer's `MainTextureOffset`.
    glm::vec2 TextureOffset{0.0f};
    /// The renderer's `CastShadows`.
    bool CastShadows = true;
    /// The renderer's `ReceiveShadows`.
    bool ReceiveShadows = true;
    /// Whether the matrix mirrors (its triangles turn around on screen).
    bool Mirrored = false;
    /// Squared distance from the camera to the object's origin (what the transparent order uses).
    float CameraDistanceSquared = 0;
};

/// Items of one list drawn by one call: the same sub-mesh of the same mesh with the same main
/// texture, drawn the same way (shadows received, mirrored or not, depth written or not). Each
/// item keeps its own matrix, texture repeat and material colours, so renderers with materials
/// of their own still share a batch.
struct DrawBatch {
    /// The first of the batch's entries in its `DrawBatches::Order`.
    std::uint32_t First = 0;
    /// How many entries it has.
    std::uint32_t Count = 0;
};

/// How one list of items is drawn: the items' indices batch by batch, and the batches in the
/// order they are drawn.
struct DrawBatches {
    /// Indices into the list's items.
    std::vector<std::uint32_t> Order;
    /// The batches, in drawing order.
    std::vector<DrawBatch> Batches;

    /// Empties both, keeping their storage.
    void Clear() {
        Order.clear();
        Batches.clear();
    }
};

/// One camera-facing quad.
struct ParticleQuad {
    /// Centre in the world.
    glm::vec3 Position{0.0f};
    /// Width in world units.
    float Size = 0;
    /// Colour with alpha.
    glm::vec4 Colour{1.0f};
};

/// Everything the scene pass hands to a renderer for one frame: the view, the light, the sky, the
/// meshes (opaque ones, then transparent ones far to near) and the particles.
struct RenderList {
    /// The drawing camera's world to view.
    glm::mat4 View{1.0f};
    /// The drawing camera's view to clip.
    glm::mat4 Projection{1.0f};
    /// Where the camera is in the world.
    glm::vec3 CameraPosition{0.0f};
    /// The camera's near plane distance.
    float Near = 0.3f;
    /// The camera's far plane distance.
    float Far = 500.0f;
    /// The camera's vertical field of view in degrees.
    float FieldOfView = 60.0f;
    /// The frame's width / height.
    float Aspect = 1.0f;

    /// Whether the scene has a sky; the gradient below is its.
    bool HasSky = false;
    /// The sky's colours straight up, at eye level, straight down.
    glm::vec3 SkyTop{0.0f}, SkyHorizon{0.0f}, SkyBottom{0.0f};
    /// The sky's `Sharpness`.
    float SkySharpness = 1.0f;
    /// What fills the frame behind the scene when there is no sky.
    glm::vec4 ClearColour{0.0f, 0.0f, 0.0f, 1.0f};

    /// The sun; without one, the scene is lit by a white ambient only.
    bool HasLight = false;
    /// The way the light travels (world space).
    glm::vec3 LightDirection{0.0f, -1.0f, 0.0f};
    /// The light's colour × intensity.
    glm::vec3 LightColour{0.0f};
    /// Whether the shadow map is drawn: the light's wish and the quality level's.
    bool Shadows = false;
    /// World to the shadow map's clip space, when `Shadows`.
    glm::mat4 LightViewProjection{1.0f};
    /// The light's `ShadowStrength`.
    float ShadowStrength = 0.0f;
    /// The light's ambient colour.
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
    /// How each list is drawn: the opaque ones grouped by sub-mesh and texture, the nearest group first and
    /// near to far within; the transparent ones in their order, neighbours of one mesh together.
    DrawBatches OpaqueBatches;
    /// How `Transparent` is drawn.
    DrawBatches TransparentBatches;
    /// How `ShadowCasters` is drawn.
    DrawBatches ShadowBatches;
    /// Every live particle of every playing system.
    std::vector<ParticleQuad> Particles;

    /// The mesh draws this list makes: its batches, the shadow map's when `Shadows`. What the GL
    /// backend makes, and what the null renderer counts.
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
