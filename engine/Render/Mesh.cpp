/*
 * Builds triangle meshes on the CPU, either as basic shapes or merged from other meshes, and gives
 * each object its own revision. Round shapes describe a profile as rings, which AddRevolution
 * turns into a wall and AddDisc closes at flat ends; the box and the plane place their corners
 * directly. The helpers append to the same two arrays, so each reads the vertex count before its
 * first push and offsets its indices by it. Combine sizes the arrays in one pass, then appends
 * part by part, recording each part's index run and box before the next one starts.
 */
#include "engine/Render/Mesh.h"

#include "engine/Render/RenderReleases.h"
#include "engine/Render/Revision.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Relaxed order is enough for this counter, because no other data is published through it.
std::atomic<int> liveMeshes{0};

// Three sides are the fewest that enclose an area, and the floor keeps the later divisions by the
// segment count away from zero.
int ClampSegments(int segments) { return std::max(3, segments); }

std::uint32_t Count(const Mesh& mesh) { return static_cast<std::uint32_t>(mesh.Vertices.size()); }

// Two triangles a-b-c, a-c-d.
void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.Indices.insert(mesh.Indices.end(), {a, b, c, a, c, d});
}

// A flat disc at height `y` facing up (+1) or down (-1). Its texture lies across it as seen from
// the side it faces (+z up the picture), unmirrored.
void AddDisc(Mesh& mesh, float radius, float y, float facing, int segments) {
    const std::uint32_t centre = Count(mesh);
    mesh.Vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
    // Runs to `segments` inclusive: the first rim point is stored again at the end, so the last
    // triangle can use a + 1 without wrapping around.
    for (int i = 0; i <= segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::sin(angle), z = std::cos(angle);
        // Left and right swap when the disc is seen from below, so u follows `facing`: at x = 1
        // the upper side gets u = 1 and the lower side u = 0.
        mesh.Vertices.push_back({{x * radius, y, z * radius}, {0, facing, 0}, {0.5f + facing * x * 0.5f, 0.5f + z * 0.5f}});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i), b = a + 1;
        // The angle goes from +z towards +x, so centre, a, b is wound to face up; the lower disc
        // swaps the last two to face down.
        if (facing > 0) mesh.Indices.insert(mesh.Indices.end(), {centre, a, b});
        else mesh.Indices.insert(mesh.Indices.end(), {centre, b, a});
    }
}

// Rings of a surface of revolution: `rings` gives (radius, y, normal radial part, normal y) per
// ring from the bottom up; the ring's normal is the radial direction scaled by the radial part.
// The texture wraps once around, running left to right as seen from outside, and bottom to top.
struct Ring {
    // The normal is kept apart from the radius, so that a ring of radius 0, such as a cone's tip,
    // can still point sideways.
    float Radius, Y, NormalRadial, NormalY;
};

// Needs at least two rings, since v is divided by the ring count minus one, and a normal of
// non-zero length in each ring.
void AddRevolution(Mesh& mesh, const std::vector<Ring>& rings, int segments) {
    const std::uint32_t first = Count(mesh);
    const float last = static_cast<float>(rings.size() - 1);
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const Ring& ring = rings[r];
        // The seam column is stored twice, at the same place but with u = 1 and u = 0; sharing it
        // would squeeze the whole texture backwards into the last segment.
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float angle = glm::two_pi<float>() * u;
            const float x = std::sin(angle), z = std::cos(angle);
            const glm::vec3 normal = glm::normalize(glm::vec3(x * ring.NormalRadial, ring.NormalY, z * ring.NormalRadial));
            // v counts rings, not distance, so unevenly spaced rings stretch the texture.
            mesh.Vertices.push_back({{x * ring.Radius, ring.Y, z * ring.Radius}, normal, {1.0f - u, static_cast<float>(r) / last}});
        }
    }
    const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // With 16 segments the stride is 17: ring 1, i = 2 gives a = first + 19, b = 20, c =
            // 37 and d = 36 past `first` likewise. Where a ring has radius 0, one triangle of each
            // quad collapses to no area, which does no harm.
            const std::uint32_t a = first + r * stride + i, b = a + 1, c = b + stride, d = a + stride;
            AddQuad(mesh, a, b, c, d);
        }
    }
}

} // namespace

Mesh::Mesh() : _revision(NextRenderRevision()) { liveMeshes.fetch_add(1, std::memory_order_relaxed); }

// Declaring the copy and the destructor leaves the class without implicit moves, so moving a mesh
// copies its arrays too, and each object is counted once and released once.
Mesh::Mesh(const Mesh& other)
    : Vertices(other.Vertices),
      Indices(other.Indices),
      SubMeshes(other.SubMeshes),
      Clusters(other.Clusters),
      _revision(NextRenderRevision()) {
    liveMeshes.fetch_add(1, std::memory_order_relaxed);
}

Mesh::~Mesh() {
    liveMeshes.fetch_sub(1, std::memory_order_relaxed);
    RenderReleases::Released(RenderResource::Mesh, this);
}

int Mesh::LiveCount() { return liveMeshes.load(std::memory_order_relaxed); }

// The live count stays as it is, since no object is made. Assigning a mesh to itself keeps its
// data but still takes a new revision.
Mesh& Mesh::operator=(const Mesh& other) {
    Vertices = other.Vertices;
    Indices = other.Indices;
    SubMeshes = other.SubMeshes;
    Clusters = other.Clusters;
    MarkChanged();
    return *this;
}

// A stored run is returned as it stands, not checked against `Indices`; RunOf does that clamping
// for Combine.
Mesh::SubMesh Mesh::GetSubMesh(int index) const {
    if (SubMeshes.empty()) return index == 0 ? SubMesh{0, static_cast<std::uint32_t>(Indices.size())} : SubMesh{};
    if (index < 0 || index >= static_cast<int>(SubMeshes.size())) return {};
    return SubMeshes[static_cast<std::size_t>(index)];
}

void Mesh::MarkChanged() { _revision = NextRenderRevision(); }

// Starts from the first vertex rather than from zero, which would pull the origin into the box: x
// values 2 and 5 must give 2, not 0.
glm::vec3 Mesh::BoundsMin() const {
    if (Vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 result = Vertices.front().Position;
    for (const Vertex& vertex : Vertices) result = glm::min(result, vertex.Position);
    return result;
}

glm::vec3 Mesh::BoundsMax() const {
    if (Vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 result = Vertices.front().Position;
    for (const Vertex& vertex : Vertices) result = glm::max(result, vertex.Position);
    return result;
}

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two edge directions such that right × up = normal. Each face
    // takes the whole texture, upright on the sides, unmirrored seen from outside (seen from
    // outside, `Right` runs to the left).
    struct Face {
        glm::vec3 Normal, Right, Up;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& face : faces) {
        // Corners are not shared between faces, because each face needs its own normal and texture
        // coordinates: 24 vertices and 36 indices in all.
        const std::uint32_t first = Count(*mesh);
        // The products are per component, so for size (2, 4, 6) the +x face has centre (1, 0, 0),
        // right (0, 0, -3) and up (0, 2, 0), and its first corner is (1, -2, 3).
        const glm::vec3 centre = face.Normal * h;
        const glm::vec3 right = face.Right * h, up = face.Up * h;
        mesh->Vertices.push_back({centre - right - up, face.Normal, {1, 0}});
        mesh->Vertices.push_back({centre + right - up, face.Normal, {0, 0}});
        mesh->Vertices.push_back({centre + right + up, face.Normal, {0, 1}});
        mesh->Vertices.push_back({centre - right + up, face.Normal, {1, 1}});
        AddQuad(*mesh, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    segments = ClampSegments(segments);
    // 16 segments give 8 stacks, so 9 rings of 17 vertices. At least two stacks are needed, or
    // there would be only the two poles and no body.
    const int stacks = std::max(2, segments / 2);
    std::vector<Ring> rings;
    for (int s = 0; s <= stacks; ++s) {
        // The polar angle falls from pi to 0, giving the rings bottom up as AddRevolution's
        // winding expects.
        const float polar = glm::pi<float>() * (1.0f - static_cast<float>(s) / static_cast<float>(stacks));
        const float y = std::cos(polar), r = std::sin(polar);
        rings.push_back({r * radius, y * radius, r, y});
    }
    auto mesh = std::make_shared<Mesh>();
    AddRevolution(*mesh, rings, segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = ClampSegments(segments);
    auto mesh = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    // The wall's normals are horizontal and the discs bring rim vertices of their own, which keeps
    // the edges sharp in the lighting.
    AddRevolution(*mesh, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    AddDisc(*mesh, radius, h, 1, segments);
    AddDisc(*mesh, radius, -h, -1, segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    segments = ClampSegments(segments);
    // A height below twice the radius is raised to it, so `core`, half the straight part, never
    // goes negative. Radius 0.5 and height 2 give half = 1 and core = 0.5; height 0.5 gives core =
    // 0, a sphere.
    const float half = std::max(height * 0.5f, radius);
    const float core = half - radius;
    const int capRings = std::max(2, segments / 4);
    std::vector<Ring> rings;
    for (int s = 0; s <= capRings; ++s) {
        const float polar = glm::pi<float>() - glm::half_pi<float>() * static_cast<float>(s) / static_cast<float>(capRings);
        rings.push_back({std::sin(polar) * radius, -core + std::cos(polar) * radius, std::sin(polar), std::cos(polar)});
    }
    // This cap starts with an equator ring again, and the quads between the two equators are the
    // straight wall. As v counts rings, that wall takes one step of the texture whatever its
    // height: with 16 segments, from 4/9 to 5/9.
    for (int s = 0; s <= capRings; ++s) {
        const float polar = glm::half_pi<float>() * (1.0f - static_cast<float>(s) / static_cast<float>(capRings));
        rings.push_back({std::sin(polar) * radius, core + std::cos(polar) * radius, std::sin(polar), std::cos(polar)});
    }
    auto mesh = std::make_shared<Mesh>();
    AddRevolution(*mesh, rings, segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    segments = ClampSegments(segments);
    auto mesh = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    // The side's normal leans up by the slope; the tip ring has zero radius.
    const float length = std::sqrt(radius * radius + height * height);
    // Radius 3 and height 4 give length 5 and the normal (0.8, 0.6), at right angles to the slope
    // (-3, 4). When both are zero a sideways normal stands in, avoiding a division by zero.
    const float radial = length > 0 ? height / length : 1.0f, up = length > 0 ? radius / length : 0.0f;
    AddRevolution(*mesh, {{radius, -h, radial, up}, {0.0f, h, radial, up}}, segments);
    AddDisc(*mesh, radius, -h, -1, segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(glm::vec2 size) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 up{0, 1, 0};
    mesh->Vertices = {{{-h.x, 0, -h.y}, up, {0, 0}},
                      {{h.x, 0, -h.y}, up, {1, 0}},
                      {{h.x, 0, h.y}, up, {1, 1}},
                      {{-h.x, 0, h.y}, up, {0, 1}}};
    // The corners are listed clockwise or not depending on the side; taking them as 0, 3, 2, 1
    // makes the winding agree with the +y normal, where 0, 1, 2, 3 would face down.
    AddQuad(*mesh, 0, 3, 2, 1);
    return mesh;
}

namespace {

// The run of indices a part takes, clamped to the source's indices; empty when it names a
// sub-mesh the source lacks.
Mesh::SubMesh RunOf(const Mesh::CombineInstance& part) {
    const Mesh& source = *part.Source;
    const auto total = static_cast<std::uint32_t>(source.Indices.size());
    if (part.SubMesh < 0) return {0, total};
    if (part.SubMesh >= source.SubMeshCount()) return {};
    Mesh::SubMesh run = source.GetSubMesh(part.SubMesh);
    // The start is clamped first, so that the subtraction below cannot wrap. Of 12 indices, a run
    // {9, 6} becomes {9, 3} and {20, 6} becomes {12, 0}.
    run.FirstIndex = std::min(run.FirstIndex, total);
    run.IndexCount = std::min(run.IndexCount, total - run.FirstIndex);
    return run;
}

// Appends one part: its vertices moved by its transform and its triangles re-indexed. A whole
// mesh brings every vertex; a sub-mesh only those its triangles use (`remap` is scratch).
void Append(Mesh& mesh, const Mesh::CombineInstance& part, std::vector<std::uint32_t>& remap) {
    const Mesh& source = *part.Source;
    const Mesh::SubMesh run = RunOf(part);
    if (run.IndexCount == 0) return;
    // Under uneven scale a normal moved like a position would tilt off its surface. Stretching x
    // by 2 turns the normal (1, 1, 0) into (0.5, 1, 0), still at right angles to the stretched
    // edge (2, -1, 0).
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(part.Transform));
    // A mirroring transform turns the triangles inside out; swap their winding back.
    const bool mirrored = glm::determinant(glm::mat3(part.Transform)) < 0;
    constexpr std::uint32_t UNUSED = std::numeric_limits<std::uint32_t>::max();
    const bool whole = part.SubMesh < 0;
    // Cleared for each part, so a source used twice gets separate vertices for each placement.
    remap.assign(source.Vertices.size(), UNUSED);
    auto vertexOf = [&](std::uint32_t index) {
        if (index >= source.Vertices.size()) return UNUSED;  // still broken: the renderer refuses such a mesh
        std::uint32_t& slot = remap[index];
        if (slot != UNUSED) return slot;
        const Vertex& vertex = source.Vertices[index];
        glm::vec3 normal = normalMatrix * vertex.Normal;
        const float length = glm::length(normal);
        normal = length > 0 ? normal / length : vertex.Normal;
        // The index is taken before the push, so it is the new vertex's own; storing it in `remap`
        // makes later triangles share that vertex.
        slot = Count(mesh);
        mesh.Vertices.push_back({glm::vec3(part.Transform * glm::vec4(vertex.Position, 1.0f)), normal,
                                 vertex.Uv * part.TextureScale + part.TextureOffset});
        return slot;
    };
    if (whole) {
        // Copying up front keeps the source's vertex order and includes vertices no triangle uses.
        for (std::uint32_t i = 0; i < source.Vertices.size(); ++i) vertexOf(i);
    }
    // A leftover one or two indices are dropped: first 6 and count 8 end at 12, giving two
    // triangles.
    const std::uint32_t end = run.FirstIndex + run.IndexCount - run.IndexCount % 3;
    for (std::uint32_t i = run.FirstIndex; i < end; i += 3) {
        const std::uint32_t a = vertexOf(source.Indices[i]), b = vertexOf(source.Indices[i + 1]), c = vertexOf(source.Indices[i + 2]);
        if (mirrored) mesh.Indices.insert(mesh.Indices.end(), {a, c, b});
        else mesh.Indices.insert(mesh.Indices.end(), {a, b, c});
    }
}

} // namespace

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& parts) {
    auto mesh = std::make_shared<Mesh>();
    std::size_t vertices = 0, indices = 0;
    for (const CombineInstance& part : parts) {
        if (!part.Source) continue;
        // An upper bound, since a sub-mesh part may bring fewer vertices; it spares the appends
        // from reallocating.
        vertices += part.Source->Vertices.size();
        indices += RunOf(part).IndexCount;
    }
    mesh->Vertices.reserve(vertices);
    mesh->Indices.reserve(indices);
    std::vector<std::uint32_t> remap;
    for (const CombineInstance& part : parts) {
        if (!part.Source) continue;
        const std::uint32_t firstIndex = static_cast<std::uint32_t>(mesh->Indices.size());
        const std::size_t firstVertex = mesh->Vertices.size();
        Append(*mesh, part, remap);
        const auto indexCount = static_cast<std::uint32_t>(mesh->Indices.size()) - firstIndex;
        // Without new triangles there is nothing to draw, and without a new vertex `firstVertex`
        // would lie past the end of the array when the box is started.
        if (indexCount == 0 || mesh->Vertices.size() == firstVertex) continue;
        // A part's vertices are its own, appended together: its box is theirs.
        Bounds box{mesh->Vertices[firstVertex].Position, mesh->Vertices[firstVertex].Position};
        for (std::size_t i = firstVertex; i < mesh->Vertices.size(); ++i) {
            box.Min = glm::min(box.Min, mesh->Vertices[i].Position);
            box.Max = glm::max(box.Max, mesh->Vertices[i].Position);
        }
        // Runs follow each other without gaps: two boxes give {0, 36} and {36, 36}. Clusters of
        // the sources themselves are not carried over.
        mesh->Clusters.push_back({firstIndex, indexCount, box});
    }
    return mesh;
}

} // namespace Engine
