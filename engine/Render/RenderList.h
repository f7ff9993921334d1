#pragma once
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderQuality.h"

#include <glm/glm.hpp>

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
    /// Squared distance from the camera to the object's origin (what the transparent order uses).
    float CameraDistanceSquared = 0;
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
    float ShadowStrength = 0.0f;
    glm::vec3 Ambient{0.0f};

    /// What the quality level allows this frame.
    RenderQuality Quality;

    /// Opaque meshes in the order their renderers were enabled.
    std::vector<DrawItem> Opaque;
    /// Blended meshes, farthest from the camera first.
    std::vector<DrawItem> Transparent;
    /// Every live particle of every playing system.
    std::vector<ParticleQuad> Particles;

    /// Empties the lists, keeping their storage.
    void Clear() {
        Opaque.clear();
        Transparent.clear();
        Particles.clear();
    }
};

} // namespace Engine
