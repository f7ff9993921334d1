#pragma once
#include "engine/Render/RenderList.h"
#include "engine/Render/RenderReleases.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

/// The GL renderer's scene drawing: a shadow map from the sun, the sky gradient, lit meshes (opaque,
/// then transparent), and particles, optionally into a smaller target scaled up to the frame.
/// Each batch of the list is one instanced call, its objects' matrices, colours and texture
/// repeats streamed once per frame. Meshes and textures are uploaded the first time they are drawn
/// and kept by address and revision until they are destroyed (or go undrawn for a while), so a
/// steady frame makes no GL object and content that makes and drops meshes never grows the cache.
///
/// @warning Needs the GL context current for its whole life (the GL renderer owns it).
class GLScenePass {
public:
    /// Builds its programs under `shaderVersion` (the renderer's `#version` line).
    explicit GLScenePass(std::string shaderVersion);
    ~GLScenePass();
    GLScenePass(const GLScenePass&) = delete;
    GLScenePass& operator=(const GLScenePass&) = delete;

    /// False when a shader did not compile (logged); nothing is drawn then.
    bool Ready() const { return _ready; }
    /// Draws the list into the window's framebuffer of `frameSize` pixels.
    /// @warning A mesh seen for the first time, or changed since it was last drawn, is uploaded.
    void Draw(const RenderList& list, glm::ivec2 frameSize);

    /// Meshes held on the GPU now (what tests watch for caching).
    int CachedMeshes() const { return static_cast<int>(_meshes.size()); }
    /// Mesh uploads made so far.
    long MeshUploads() const { return _meshUploads; }
    /// Textures held on the GPU now.
    int CachedTextures() const { return static_cast<int>(_textures.size()); }
    /// Texture uploads made so far.
    long TextureUploads() const { return _textureUploads; }
    /// Mesh draw calls of the last frame (one per batch, the shadow map's included).
    int LastMeshDraws() const { return _lastMeshDraws; }

    /// A mesh or texture not drawn for this many frames gives its GL objects back.
    static constexpr long MESH_EVICT_AFTER_FRAMES = 600;

private:
    struct GpuMesh {
        std::uint64_t Revision = 0;
        unsigned Vao = 0, Vertices = 0, Indices = 0;
        int IndexCount = 0;
        long LastUsed = 0;
    };
    struct GpuTexture {
        std::uint64_t Revision = 0;
        unsigned Name = 0;
        long LastUsed = 0;
    };
    struct Target {
        unsigned Framebuffer = 0, Colour = 0, Depth = 0;
        glm::ivec2 Size{0, 0};
    };

    // What each drawn object brings: its matrices and its material's colours.
    struct Instance {
        glm::mat4 Model{1.0f};
        glm::mat3 Normals{1.0f};
        glm::vec4 Colour{1.0f};
        glm::vec3 Emission{0.0f};
        // The texture's scale (xy) and offset (zw).
        glm::vec4 Tiling{1.0f, 1.0f, 0.0f, 0.0f};
    };
    static_assert(sizeof(Instance) == 36 * sizeof(float), "the instance stream is read as tightly packed floats");
    // The instance stream's first attribute location, and how many it takes.
    static constexpr unsigned INSTANCE_LOCATION = 3;
    static constexpr unsigned INSTANCE_ATTRIBUTES = 10;

    const GpuMesh* Upload(const Mesh& mesh);
    unsigned TextureName(const Texture& texture);
    void AddInstances(const std::vector<DrawItem>& items, const DrawBatches& batches, bool lit);
    void UploadInstances(const RenderList& list);
    void DrawInstances(const DrawItem& item, std::size_t firstInstance, std::uint32_t count);
    void EvictUnused();
    void ReleaseDestroyed();
    void Release(GpuMesh& mesh);
    void Release(GpuTexture& texture);
    void DrawShadowMap(const RenderList& list);
    void DrawSky(const RenderList& list);
    void DrawMeshes(const RenderList& list);
    void DrawParticles(const RenderList& list);
    void EnsureShadowMap(int size);
    void EnsureSceneTarget(glm::ivec2 size);
    void ReleaseSceneTarget();

    std::string _version;
    bool _ready = false;
    // The lit program without shadows, with one shadow tap, with a 2×2 filter; each without a
    // texture and with one (untextured surfaces pay for no lookup).
    static constexpr int SHADOW_VARIANTS = 3;
    static constexpr int LIT_VARIANTS = SHADOW_VARIANTS * 2;
    struct Lit {
        unsigned Program = 0;
    };
    Lit _lit[LIT_VARIANTS];
    unsigned _depthProgram = 0, _skyProgram = 0, _particleProgram = 0;
    unsigned _emptyVao = 0;
    unsigned _particleVao = 0, _particleCorners = 0, _particleInstances = 0;
    std::size_t _particleCapacity = 0;
    unsigned _shadowFramebuffer = 0, _shadowTexture = 0;
    int _shadowSize = 0;
    Target _scene;
    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    std::unordered_map<const Texture*, GpuTexture> _textures;
    // Hears of destroyed meshes and textures; the two lists are its scratch.
    RenderReleases _releases;
    std::vector<const void*> _destroyedMeshes, _destroyedTextures;
    std::vector<Instance> _instances;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    // Where each list's instances start in the frame's stream.
    std::size_t _shadowInstances = 0, _opaqueInstances = 0, _transparentInstances = 0;
    int _lastMeshDraws = 0;
    long _frame = 0;
    long _meshUploads = 0;
    long _textureUploads = 0;
};

} // namespace Engine
