/*
 * Turns a `RenderList` into pixels, keeping GL copies of the meshes and textures it meets and
 * drawing with instanced calls. `Draw` runs the steps: it drops the copies of destroyed objects,
 * packs the instances into one buffer, fills the shadow map, then draws meshes, sky and particles,
 * either to the window or to a smaller target that is stretched over it. Both caches are keyed by
 * address and use revisions to refresh entries and frame numbers to evict them. The steps share GL
 * state and instance offsets, so their order matters.
 */
#include "engine/Render/GLScenePass.h"

#include "engine/Core/Log.h"
#include "engine/Render/GLShader.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Engine {

namespace {

// ES needs its precisions spelt out; desktop GL ignores them.
constexpr const char* PRECISION = "precision highp float;\nprecision highp sampler2DShadow;\n";

// Each instance brings its own matrices and material colours, so that one call draws every
// object of a mesh.
constexpr const char* LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColour;
layout(location = 11) in vec3 aEmission;
layout(location = 12) in vec4 aTiling;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vNormal;
out vec4 vShadow;
out vec2 vUv;
flat out vec4 vColour;
flat out vec3 vEmission;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = aNormalMatrix * aNormal;
    // Looking the shadow up a little off the surface keeps a lit face from shadowing itself.
    vShadow = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uNormalOffset, 1.0);
    vUv = aUv * aTiling.xy + aTiling.zw;
    vColour = aColour;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

// Adds ambient and sun light, the sun scaled by `shade`. With a shadow strength of 0.8, a fully
// shadowed point gets 1 - 0.8 = 0.2 of the sun and a half shadowed one 0.6. Points outside the
// shadow map count as lit. The filter with several taps averages four lookups, each 0.75 of a
// texel from the centre along both axes. `SHADOW_TAPS` and `TEXTURED` must be defined ahead of
// this text, which the constructor does for each variant.
constexpr const char* LIT_FRAGMENT = R"(
in vec3 vNormal;
in vec4 vShadow;
in vec2 vUv;
flat in vec4 vColour;
flat in vec3 vEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
#if TEXTURED
uniform sampler2D uMainTexture;
#endif
out vec4 fragColour;

// The number of shadow taps is compiled in: a software renderer runs both sides of a branch, so
// the level without shadows must not carry the shadow lookups at all.
float Lit() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
    return texture(uShadowMap, p);
#else
    float sum = 0.0;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            sum += texture(uShadowMap, p + vec3((vec2(x, y) - 0.5) * 1.5 * uShadowTexel, 0.0));
    return sum * 0.25;
#endif
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, -uLightDirection), 0.0);
    float shade = 1.0 - uShadowStrength * (1.0 - (sun > 0.0 ? Lit() : 1.0));
    // Brighter from above than from below, so that faces turned away from the sun still read.
    vec3 ambient = uAmbient * (0.7 + 0.3 * n.y);
    vec4 base = vColour;
#if TEXTURED
    base *= texture(uMainTexture, vUv);
#endif
    vec3 colour = base.rgb * (ambient + uLightColour * sun * shade) + vEmission;
    fragColour = vec4(colour, base.a);
}
)";

// The attribute locations match those of the lit vertex shader, so one vertex array per mesh
// serves both the shadow pass and the lit pass.
constexpr const char* DEPTH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// The shadow framebuffer has no colour attachment, so what counts is the depth GL writes; the
// colour goes nowhere.
constexpr const char* DEPTH_FRAGMENT = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// One triangle over the whole frame; each pixel finds its view ray through the inverse camera.
constexpr const char* SKY_VERTEX = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    // On the far plane: drawn after the opaque meshes, it shades only the pixels they left.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The height of the view ray picks the blend: 0 at the horizon, 1 straight up or down. The
// exponent is 1 / sharpness, so a sharpness of 2 turns a height of 0.25 into a blend of 0.5, and
// larger values leave the horizon colour sooner. The floor of 0.01 keeps the division finite.
constexpr const char* SKY_FRAGMENT = R"(
in vec4 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uSharpness;
out vec4 fragColour;
void main() {
    float y = normalize(vFar.xyz / vFar.w - uCameraPosition).y;
    float t = pow(clamp(abs(y), 0.0, 1.0), 1.0 / max(uSharpness, 0.01));
    fragColour = vec4(mix(uHorizon, y >= 0.0 ? uTop : uBottom, t), 1.0);
}
)";

// Spreads each corner along the camera's right and up, so the quad always faces the camera.
// Corners run from -0.5 to 0.5, which makes `aCentreSize.w` the full side length; doubling them
// gives the fragment shader a range of -1 to 1.
constexpr const char* PARTICLE_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    vCorner = aCorner * 2.0;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Shapes the quad into a soft disc: full strength up to half the radius, 0.5 at three quarters and
// nothing from the rim on, where fragments are discarded. The quad's corners, at a distance of
// about 1.41, never show.
constexpr const char* PARTICLE_FRAGMENT = R"(
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float edge = 1.0 - smoothstep(0.5, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    fragColour = vec4(vColour.rgb, vColour.a * edge);
}
)";

// GLSL wants `#version` ahead of everything else, so the prefix starts with it; the precisions and
// defines follow, before any code that depends on them.
GLuint Link(const std::string& version, const char* vertex, const char* fragment, const std::string& defines = {}) {
    return GLShader::Link(version + "\n" + PRECISION + defines, vertex, fragment, "GLScenePass");
}

// A uniform the linked program does not use has location -1, which GL's uniform calls ignore. That
// lets `DrawMeshes` send the same settings to every lit variant, even one compiled without shadow
// lookups.
GLint At(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

void SetMatrix(GLuint program, const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(At(program, name), 1, GL_FALSE, glm::value_ptr(value));
}

void SetVector(GLuint program, const char* name, const glm::vec3& value) {
    glUniform3fv(At(program, name), 1, glm::value_ptr(value));
}

// Meshes are wound so that cross(b - a, c - a) points out; through a left-handed camera onto
// GL's screen that is clockwise.
constexpr GLenum FRONT_FACE = GL_CW;

// The shadow map on unit 0, the main texture on unit 1.
constexpr GLint SHADOW_UNIT = 0;
constexpr GLint MAIN_TEXTURE_UNIT = 1;

// The lit program for a shadow filter and whether it samples a texture.
int LitVariant(int taps, bool textured, int shadowVariants) { return taps + (textured ? shadowVariants : 0); }

} // namespace

GLScenePass::GLScenePass(std::string shaderVersion) : _version(std::move(shaderVersion)) {
    bool litReady = true;
    for (int textured = 0; textured < 2; ++textured) {
        for (int taps = 0; taps < SHADOW_VARIANTS; ++taps) {
            // Untextured variants fill the first `SHADOW_VARIANTS` slots and textured ones the
            // next as many, so with three filters a textured program with one tap sits at 1 + 3 =
            // 4. `DrawMeshes` relies on this split to tell which programs have a main texture.
            Lit& lit = _lit[LitVariant(taps, textured != 0, SHADOW_VARIANTS)];
            lit.Program = Link(_version, LIT_VERTEX, LIT_FRAGMENT,
                               fmt::format("#define SHADOW_TAPS {}\n#define TEXTURED {}\n", taps, textured));
            litReady = litReady && lit.Program;
        }
    }
    _depthProgram = Link(_version, DEPTH_VERTEX, DEPTH_FRAGMENT);
    _skyProgram = Link(_version, SKY_VERTEX, SKY_FRAGMENT);
    _particleProgram = Link(_version, PARTICLE_VERTEX, PARTICLE_FRAGMENT);
    // One program that fails to build switches off the whole scene: `Draw` then returns early. The
    // buffers below are made regardless, so the destructor has the same work in either case.
    _ready = litReady && _depthProgram && _skyProgram && _particleProgram;
    if (!_ready) Log::Error("GLScenePass: the scene will not be drawn");

    // A core profile refuses to draw without a vertex array bound, even for the sky, whose shader
    // reads no attributes.
    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_instanceBuffer);

    // Particles: one quad's corners, and a per-particle stream (centre and size, colour).
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleCorners);
    glGenBuffers(1, &_particleInstances);
    glBindVertexArray(_particleVao);
    // An attribute pointer remembers the buffer bound when it is set. The corners must therefore
    // be bound for attribute 0 and the instance buffer for attributes 1 and 2.
    glBindBuffer(GL_ARRAY_BUFFER, _particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _particleInstances);
    // Attribute 1 reads four floats from `Position` on, centre and size together, and attribute 2
    // four from `Colour`. The check catches padding or an added field, which would break that
    // layout.
    static_assert(sizeof(ParticleQuad) == 8 * sizeof(float));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad), reinterpret_cast<void*>(offsetof(ParticleQuad, Position)));
    // A divisor of 1 moves on once per particle instead of once per vertex, so all six corners
    // share one centre, size and colour.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad), reinterpret_cast<void*>(offsetof(ParticleQuad, Colour)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GLScenePass::~GLScenePass() {
    // Only the GL names are needed here. The keys may point at meshes or textures that no longer
    // exist, so they must not be dereferenced.
    for (auto& [mesh, gpu] : _meshes) Release(gpu);
    _meshes.clear();
    for (auto& [texture, gpu] : _textures) Release(gpu);
    _textures.clear();
    for (const Lit& lit : _lit) {
        if (lit.Program) glDeleteProgram(lit.Program);
    }
    for (GLuint program : {_depthProgram, _skyProgram, _particleProgram}) {
        if (program) glDeleteProgram(program);
    }
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_particleVao);
    glDeleteBuffers(1, &_particleCorners);
    glDeleteBuffers(1, &_particleInstances);
    glDeleteBuffers(1, &_instanceBuffer);
    if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    ReleaseSceneTarget();
}

void GLScenePass::Release(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.Vao);
    glDeleteBuffers(1, &mesh.Vertices);
    glDeleteBuffers(1, &mesh.Indices);
    // Clearing the names lets the entry be released again without harm, since GL ignores a name of
    // 0 when deleting.
    mesh = {};
}

void GLScenePass::Release(GpuTexture& texture) {
    glDeleteTextures(1, &texture.Name);
    texture = {};
}

// Gives the GL name for a texture, uploading it when it is new or its revision has changed. An
// upload binds to whichever unit is active; `DrawMeshes` selects the main texture's unit first, so
// the shadow map on the other unit stays bound.
unsigned GLScenePass::TextureName(const Texture& texture) {
    auto [found, added] = _textures.try_emplace(&texture);
    GpuTexture& gpu = found->second;
    gpu.LastUsed = _frame;
    if (!added && gpu.Revision == texture.Revision()) return gpu.Name;
    if (!gpu.Name) glGenTextures(1, &gpu.Name);
    ++_textureUploads;
    gpu.Revision = texture.Revision();
    // GL's first row is the bottom one: v runs up the picture, as it does up a box's face. An
    // empty picture samples as white.
    Bitmap pixels = texture.Pixels().Empty() ? Bitmap::Filled(1, 1, {255, 255, 255, 255}) : texture.Pixels();
    // The flip works on a local copy, so the texture's own pixels keep their top row first.
    pixels.FlipRows();
    glBindTexture(GL_TEXTURE_2D, gpu.Name);
    // A row is width * 4 bytes, a multiple of four at any width, so this alignment adds no
    // padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.Width(), pixels.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Data());
    // The minifying filter reads the smaller levels, so they are rebuilt with every upload;
    // otherwise a changed picture would still show its old content at a distance.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Mipmaps keep a far floor from shimmering; one level a pixel (not a blend of two) is what a
    // software renderer affords.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return gpu.Name;
}

// Finds or refreshes the GL copy of a mesh. The result is never null and leads into the cache,
// whose entries are erased before drawing starts (`ReleaseDestroyed`) and after it ends
// (`EvictUnused`), not in between.
const GLScenePass::GpuMesh* GLScenePass::Upload(const Mesh& mesh) {
    auto [found, added] = _meshes.try_emplace(&mesh);
    GpuMesh& gpu = found->second;
    gpu.LastUsed = _frame;
    // The revision tells an edited mesh, or a new one at a freed one's address, from the one
    // uploaded.
    if (!added && gpu.Revision == mesh.Revision()) return &gpu;
    if (!gpu.Vao) {
        glGenVertexArrays(1, &gpu.Vao);
        glGenBuffers(1, &gpu.Vertices);
        glGenBuffers(1, &gpu.Indices);
    }
    ++_meshUploads;
    gpu.Revision = mesh.Revision();
    gpu.IndexCount = static_cast<int>(mesh.Indices.size());
    // An index past the vertices would have the GPU read outside the buffer: such a mesh draws
    // nothing (checked once per upload, not per frame).
    const std::uint32_t vertexCount = static_cast<std::uint32_t>(mesh.Vertices.size());
    if (std::any_of(mesh.Indices.begin(), mesh.Indices.end(), [&](std::uint32_t index) { return index >= vertexCount; })) {
        Log::Error(fmt::format("GLScenePass: a mesh of {} vertices has an index beyond them; it is not drawn", vertexCount));
        // With no indices, `DrawInstances` skips the mesh. The revision is already stored, so the
        // check and its log message do not come back until the mesh's revision changes.
        gpu.IndexCount = 0;
    }
    glBindVertexArray(gpu.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(Vertex)), mesh.Vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding belongs to the vertex array, so this must come after the array is
    // bound and the array must be unbound before another index buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, Uv)));
    // The per-instance stream; where it starts is set by each batch.
    for (GLuint location = INSTANCE_LOCATION; location < INSTANCE_LOCATION + INSTANCE_ATTRIBUTES; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return &gpu;
}

namespace {

// Gives back the GL objects of entries not drawn for a while.
template <typename Cache, typename ReleaseEntry>
void EvictFrom(Cache& cache, long frame, ReleaseEntry release) {
    // `erase` returns the entry after the one removed, so the iterator is advanced by hand only
    // when the entry stays.
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.LastUsed > GLScenePass::MESH_EVICT_AFTER_FRAMES) {
            release(it->second);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives back the GL objects of the entries at the given addresses, if cached.
template <typename Key, typename Cache, typename ReleaseEntry>
void ReleaseAt(Cache& cache, const std::vector<const void*>& addresses, ReleaseEntry release) {
    for (const void* address : addresses) {
        // The address serves purely as a key: the object that lived there is already destroyed and
        // must not be read.
        auto it = cache.find(static_cast<Key>(address));
        if (it == cache.end()) continue;
        release(it->second);
        cache.erase(it);
    }
}

} // namespace

void GLScenePass::EvictUnused() {
    // What has not been drawn for a while (a mesh still held but out of sight) gives its GL
    // objects back. Checked now and then, not every frame.
    if (_frame % 120 != 0) return;
    // Checks come 120 frames apart, so an entry may stay up to 119 frames after it passes the age
    // limit.
    EvictFrom(_meshes, _frame, [this](GpuMesh& gpu) { Release(gpu); });
    EvictFrom(_textures, _frame, [this](GpuTexture& gpu) { Release(gpu); });
}

void GLScenePass::ReleaseDestroyed() {
    // Before anything is drawn: a new mesh at a destroyed one's address then finds no stale entry.
    _releases.Take(_destroyedMeshes, _destroyedTextures);
    ReleaseAt<const Mesh*>(_meshes, _destroyedMeshes, [this](GpuMesh& gpu) { Release(gpu); });
    ReleaseAt<const Texture*>(_textures, _destroyedTextures, [this](GpuTexture& gpu) { Release(gpu); });
}

// Makes the shadow map on first use and gives it new storage when the quality's size changes. The
// texture and framebuffer names stay the same throughout, so only the storage is replaced.
void GLScenePass::EnsureShadowMap(int size) {
    if (_shadowSize == size) return;
    if (!_shadowFramebuffer) glGenFramebuffers(1, &_shadowFramebuffer);
    if (!_shadowTexture) glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // With depth comparison on, linear filtering commonly blends the results of neighbouring
    // comparisons, so even a single tap can give a softened edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // `sampler2DShadow` needs this mode: a lookup then returns not the stored depth but whether
    // the point is at most as far from the light as what was stored, 1 meaning lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    const GLenum none = GL_NONE;
    // There is depth but no colour here, so drawing to and reading from colour buffers is turned
    // off; some drivers would otherwise call the framebuffer incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GLScenePass: the shadow map's framebuffer is incomplete");
    // Stored even after a failed check, so the error is logged once per change of size and not
    // every frame.
    _shadowSize = size;
}

void GLScenePass::EnsureSceneTarget(glm::ivec2 size) {
    if (_scene.Framebuffer && _scene.Size == size) return;
    // A new size rebuilds the whole target. Renderbuffers are enough because the picture is copied
    // out by a blit and never sampled by a shader.
    ReleaseSceneTarget();
    glGenFramebuffers(1, &_scene.Framebuffer);
    glGenRenderbuffers(1, &_scene.Colour);
    glGenRenderbuffers(1, &_scene.Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _scene.Colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, _scene.Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _scene.Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _scene.Colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _scene.Depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GLScenePass: the scaled scene's framebuffer is incomplete");
    _scene.Size = size;
}

void GLScenePass::ReleaseSceneTarget() {
    if (_scene.Framebuffer) glDeleteFramebuffers(1, &_scene.Framebuffer);
    if (_scene.Colour) glDeleteRenderbuffers(1, &_scene.Colour);
    if (_scene.Depth) glDeleteRenderbuffers(1, &_scene.Depth);
    // Resetting the struct also clears the size and the framebuffer name, which makes the next
    // `EnsureSceneTarget` build a new target.
    _scene = {};
}

void GLScenePass::DrawShadowMap(const RenderList& list) {
    EnsureShadowMap(list.Quality.ShadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, _shadowSize, _shadowSize);
    // Clearing depth obeys the depth mask: with writes still off from an earlier pass, the old
    // shadows would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides cast, so that floors and open shapes shadow too; the offset keeps surfaces from
    // shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first value grows with a triangle's slope as seen from the light, the second is a
    // constant push. Larger values reduce self-shadowing but move shadows away from the foot of
    // their casters.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(_depthProgram);
    SetMatrix(_depthProgram, "uLightViewProjection", list.LightViewProjection);
    // Walks the batches in the order `AddInstances` packed them, so adding each count gives the
    // start of the next batch.
    std::size_t instance = _shadowInstances;
    for (const DrawBatch& batch : list.ShadowBatches.Batches) {
        DrawInstances(list.ShadowCasters[list.ShadowBatches.Order[batch.First]], instance, batch.Count);
        instance += batch.Count;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GLScenePass::DrawInstances(const DrawItem& item, std::size_t firstInstance, std::uint32_t count) {
    const GpuMesh* gpu = Upload(*item.MeshToDraw);
    // The sub-mesh's run, within what was uploaded (none of a mesh refused at upload).
    const auto uploaded = static_cast<std::uint32_t>(gpu->IndexCount);
    // Clamping the start first keeps the subtraction from wrapping below zero. With 300 indices
    // uploaded, a run from 240 of 90 is cut to 60, and a run from 400 becomes empty and is not
    // drawn.
    const std::uint32_t first = std::min(item.FirstIndex, uploaded);
    const std::uint32_t indices = std::min(item.IndexCount, uploaded - first);
    if (!indices) return;
    glBindVertexArray(gpu->Vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // OpenGL 3.3 has no instanced draw that takes a first instance, so the attribute pointers are
    // moved instead: a batch starting at instance 5 reads from 5 * sizeof(Instance) bytes on.
    const std::size_t base = firstInstance * sizeof(Instance);
    auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
    constexpr GLsizei stride = sizeof(Instance);
    // A matrix attribute takes one location per column. With `aModel` at 3, the model matrix fills
    // 3 to 6 and the normal matrix 7 to 9, leaving 10, 11 and 12 for colour, emission and tiling.
    // These offsets and the locations in the lit vertex shader must change together.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(INSTANCE_LOCATION + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, Model) + column * sizeof(glm::vec4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(INSTANCE_LOCATION + 4 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, Normals) + column * sizeof(glm::vec3)));
    }
    glVertexAttribPointer(INSTANCE_LOCATION + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, Colour)));
    glVertexAttribPointer(INSTANCE_LOCATION + 8, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, Emission)));
    glVertexAttribPointer(INSTANCE_LOCATION + 9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, Tiling)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(count));
    ++_lastMeshDraws;
}

// Appends one instance per item, following `Order`, so that each batch's instances lie side by
// side and one draw call can cover them. With `lit` set, every item needs a material.
void GLScenePass::AddInstances(const std::vector<DrawItem>& items, const DrawBatches& batches, bool lit) {
    for (const DrawBatch& batch : batches.Batches) {
        for (std::uint32_t i = batch.First; i < batch.First + batch.Count; ++i) {
            const DrawItem& item = items[batches.Order[i]];
            Instance& instance = _instances.emplace_back();
            instance.Model = item.World;
            // The depth shader reads only the model matrix, so shadow casters skip the matrix
            // inversion and the material.
            if (!lit) continue;
            // The inverse transpose keeps normals at right angles to a surface scaled unevenly:
            // stretching x by 2 halves the normal's x. The length it leaves does not matter, as
            // the shader normalizes.
            instance.Normals = glm::inverseTranspose(glm::mat3(item.World));
            instance.Colour = item.MaterialToDraw->Colour;
            instance.Emission = item.MaterialToDraw->EmissionColour;
            instance.Tiling = glm::vec4(item.TextureScale, item.TextureOffset);
        }
    }
}

// Packs all passes into one buffer: shadow casters, then opaque, then transparent items. Each pass
// remembers where its part starts, so 4 casters, 10 opaque and 2 transparent items give starts of
// 0, 4 and 14.
void GLScenePass::UploadInstances(const RenderList& list) {
    _instances.clear();
    _shadowInstances = 0;
    if (list.Shadows) AddInstances(list.ShadowCasters, list.ShadowBatches, false);
    _opaqueInstances = _instances.size();
    AddInstances(list.Opaque, list.OpaqueBatches, true);
    _transparentInstances = _instances.size();
    AddInstances(list.Transparent, list.TransparentBatches, true);
    if (_instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t bytes = _instances.size() * sizeof(Instance);
    // The buffer only grows; the old contents are dropped each frame, so that the driver need not
    // wait for the last frame's draws.
    if (bytes > _instanceCapacity) _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
    // Growth at least doubles the capacity, so a slowly growing scene changes its size rarely:
    // needing 1000 bytes with room for 900 makes it 1800.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GLScenePass::DrawSky(const RenderList& list) {
    glEnable(GL_DEPTH_TEST);
    // The sky lies exactly at the depth the buffer was cleared to, so a strict "less" test would
    // reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(_skyProgram);
    SetMatrix(_skyProgram, "uInverseViewProjection", glm::inverse(list.Projection * list.View));
    SetVector(_skyProgram, "uCameraPosition", list.CameraPosition);
    SetVector(_skyProgram, "uTop", list.SkyTop);
    SetVector(_skyProgram, "uHorizon", list.SkyHorizon);
    SetVector(_skyProgram, "uBottom", list.SkyBottom);
    glUniform1f(At(_skyProgram, "uSharpness"), list.SkySharpness);
    glBindVertexArray(_emptyVao);
    // Vertex ids 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), a triangle that
    // covers the whole screen without a diagonal seam.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GLScenePass::DrawMeshes(const RenderList& list) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(FRONT_FACE);
    // Zero picks the variant without shadow lookups. With shadows on, at least one tap is used and
    // at most what the largest compiled variant offers.
    const int taps = list.Shadows ? std::clamp(list.Quality.ShadowFilterTaps, 1, SHADOW_VARIANTS - 1) : 0;
    // About one shadow texel of world space.
    const float texelWorld = 2.0f * RenderList::SHADOW_DISTANCE / static_cast<float>(std::max(list.Quality.ShadowMapSize, 1));
    glActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
    glBindTexture(GL_TEXTURE_2D, list.Shadows ? _shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0 + MAIN_TEXTURE_UNIT);
    unsigned boundTexture = 0;
    // The frame's settings go to each variant the first time it is used in the frame.
    bool configured[LIT_VARIANTS] = {};
    int current = -1;
    // Switches to a variant's program, skipping the call when it is already in use. Uniform values
    // belong to the program and survive switching, so one round of settings per frame is enough.
    auto use = [&](int variant) {
        if (variant == current) return;
        current = variant;
        const GLuint program = _lit[variant].Program;
        glUseProgram(program);
        if (configured[variant]) return;
        configured[variant] = true;
        SetMatrix(program, "uViewProjection", list.Projection * list.View);
        SetMatrix(program, "uLightViewProjection", list.LightViewProjection);
        SetVector(program, "uLightDirection", glm::normalize(list.LightDirection));
        SetVector(program, "uLightColour", list.LightColour);
        SetVector(program, "uAmbient", list.Ambient);
        glUniform1f(At(program, "uShadowStrength"), list.Shadows ? list.ShadowStrength : 0.0f);
        glUniform1f(At(program, "uShadowTexel"), 1.0f / static_cast<float>(std::max(_shadowSize, 1)));
        glUniform1f(At(program, "uNormalOffset"), texelWorld * 1.5f);
        glUniform1i(At(program, "uShadowMap"), SHADOW_UNIT);
        if (variant >= SHADOW_VARIANTS) glUniform1i(At(program, "uMainTexture"), MAIN_TEXTURE_UNIT);
    };

    // A batch's items agree on everything set here.
    auto draw = [&](const std::vector<DrawItem>& items, const DrawBatches& batches, std::size_t instance, bool blended) {
        for (const DrawBatch& batch : batches.Batches) {
            const DrawItem& first = items[batches.Order[batch.First]];
            const Texture* texture = first.MaterialToDraw->MainTexture.get();
            // An item that takes no shadows uses the variant without taps, even while the rest of
            // the scene is shadowed.
            use(LitVariant(first.ReceiveShadows ? taps : 0, texture != nullptr, SHADOW_VARIANTS));
            if (texture) {
                const unsigned name = TextureName(*texture);
                if (name != boundTexture) glBindTexture(GL_TEXTURE_2D, name);
                boundTexture = name;
            }
            // Depth writes vary per material only among transparent items; the opaque pass keeps
            // them on throughout.
            if (blended) glDepthMask(first.MaterialToDraw->DepthWrite ? GL_TRUE : GL_FALSE);
            // A mirrored object turns its triangles around on screen.
            glFrontFace(first.Mirrored ? (FRONT_FACE == GL_CW ? GL_CCW : GL_CW) : FRONT_FACE);
            DrawInstances(first, instance, batch.Count);
            // Advances even when `DrawInstances` drew nothing, because a refused mesh still has
            // its instances in the buffer; skipping them would give later batches the wrong
            // matrices.
            instance += batch.Count;
        }
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque meshes come first to fill the depth buffer, the sky then takes the pixels left over,
    // and transparent items blend over both.
    draw(list.Opaque, list.OpaqueBatches, _opaqueInstances, false);

    if (list.HasSky) {
        DrawSky(list);
        // The sky changed the program behind `use`, so the next batch must select its own again.
        // `configured` stays valid, as the lit programs keep their uniforms.
        current = -1;
        glEnable(GL_CULL_FACE);
        glDepthFunc(GL_LESS);
    }

    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending keeps an opaque target opaque: 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where the colour's factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw(list.Transparent, list.TransparentBatches, _transparentInstances, true);
    glFrontFace(FRONT_FACE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Unit 0 is made active again because code such as `EnsureShadowMap` binds textures without
    // choosing a unit.
    glActiveTexture(GL_TEXTURE0);
}

void GLScenePass::DrawParticles(const RenderList& list) {
    if (list.Particles.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer geometry but write no depth, so they do not cut holes in one
    // another. They blend in the order the list gives them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, _particleInstances);
    const std::size_t bytes = list.Particles.size() * sizeof(ParticleQuad);
    // The buffer only grows, so a steady frame reuses its storage.
    if (bytes > _particleCapacity) {
        _particleCapacity = std::max(bytes, _particleCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.Particles.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(_particleProgram);
    SetMatrix(_particleProgram, "uViewProjection", list.Projection * list.View);
    // The view's first two rows are the camera's right and up in the world.
    SetVector(_particleProgram, "uCameraRight", glm::vec3(list.View[0][0], list.View[1][0], list.View[2][0]));
    SetVector(_particleProgram, "uCameraUp", glm::vec3(list.View[0][1], list.View[1][1], list.View[2][1]));
    glBindVertexArray(_particleVao);
    // Six corners make the two triangles of a quad, repeated once per particle.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.Particles.size()));
}

void GLScenePass::Draw(const RenderList& list, glm::ivec2 frameSize) {
    // Even a frame that draws nothing hears of what was destroyed, so that the list stays short.
    ReleaseDestroyed();
    if (!_ready || frameSize.x <= 0 || frameSize.y <= 0) return;
    // Counted before any upload, since cache entries are stamped with this number as they are
    // used.
    ++_frame;
    _lastMeshDraws = 0;
    // Both the shadow and the mesh pass read this buffer and its start offsets, so it is filled
    // before either. The shadow map follows, ahead of the meshes that sample it.
    UploadInstances(list);
    if (list.Shadows) DrawShadowMap(list);

    const float scale = std::clamp(list.Quality.ResolutionScale, 0.1f, 1.0f);
    const bool scaled = scale < 1.0f;
    // Sizes are cut to whole pixels and kept at 1 or more: 1366 x 768 at 0.75 becomes 1024 x 576.
    const glm::ivec2 size = scaled ? glm::max(glm::ivec2(glm::vec2(frameSize) * scale), glm::ivec2(1)) : frameSize;
    if (scaled) EnsureSceneTarget(size);
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? _scene.Framebuffer : 0);
    // Set after the shadow pass, which leaves the viewport at the shadow map's size.
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(list.ClearColour.x, list.ClearColour.y, list.ClearColour.z, list.ClearColour.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawMeshes(list);
    DrawParticles(list);

    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _scene.Framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Copies colour alone, since GL allows linear filtering only for colour. The window's
        // depth buffer therefore does not receive the scaled scene's depth.
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, frameSize.x, frameSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    // Leave GL as the UI's backend and the frame's reads expect it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frameSize.x, frameSize.y);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    // Runs last, when everything drawn in this frame carries the current frame number and so
    // cannot be evicted.
    EvictUnused();
}

} // namespace Engine
