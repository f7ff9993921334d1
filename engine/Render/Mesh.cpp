#include "engine/Render/Mesh.h"

#include "engine/Render/Revision.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

int ClampSegments(int segments) { return std::max(3, segments); }

std::uint32_t Count(const Mesh& mesh) { return static_cast<std::uint32_t>(mesh.Vertices.size()); }

// Two triangles a-b-c, a-c-d.
void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.Indices.insert(mesh.Indices.end(), {a, b, c, a, c, d});
}

// A flat disc at height `y` facing up (+1) or down (-1).
void AddDisc(Mesh& mesh, float radius, float y, float facing, int segments) {
    const std::uint32_t centre = Count(mesh);
    mesh.Vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::sin(angle), z = std::cos(angle);
        mesh.Vertices.push_back({{x * radius, y, z * radius}, {0, facing, 0}, {0.5f + x * 0.5f, 0.5f + z * 0.5f}});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i), b = a + 1;
        if (facing > 0) mesh.Indices.insert(mesh.Indices.end(), {centre, a, b});
        else mesh.Indices.insert(mesh.Indices.end(), {centre, b, a});
    }
}

// Rings of a surface of revolution: `rings` gives (radius, y, normal radial part, normal y) per
// ring from the bottom up; the ring's normal is the radial direction scaled by the radial part.
struct Ring {
    float Radius, Y, NormalRadial, NormalY;
};

void AddRevolution(Mesh& mesh, const std::vector<Ring>& rings, int segments) {
    const std::uint32_t first = Count(mesh);
    const float last = static_cast<float>(rings.size() - 1);
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const Ring& ring = rings[r];
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float angle = glm::two_pi<float>() * u;
            const float x = std::sin(angle), z = std::cos(angle);
            const glm::vec3 normal = glm::normalize(glm::vec3(x * ring.NormalRadial, ring.NormalY, z * ring.NormalRadial));
            mesh.Vertices.push_back({{x * ring.Radius, ring.Y, z * ring.Radius}, normal, {u, static_cast<float>(r) / last}});
        }
    }
    const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t a = first + r * stride + i, b = a + 1, c = b + stride, d = a + stride;
            AddQuad(mesh, a, b, c, d);
        }
    }
}

} // namespace

Mesh::Mesh() : _revision(NextRenderRevision()) {}

Mesh::Mesh(const Mesh& other)
    : Vertices(other.Vertices), Indices(other.Indices), SubMeshes(other.SubMeshes), _revision(NextRenderRevision()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    Vertices = other.Vertices;
    Indices = other.Indices;
    SubMeshes = other.SubMeshes;
    MarkChanged();
    return *this;
}

Mesh::SubMesh Mesh::GetSubMesh(int index) const {
    if (SubMeshes.empty()) return index == 0 ? SubMesh{0, static_cast<std::uint32_t>(Indices.size())} : SubMesh{};
    if (index < 0 || index >= static_cast<int>(SubMeshes.size())) return {};
    return SubMeshes[static_cast<std::size_t>(index)];
}

void Mesh::MarkChanged() { _revision = NextRenderRevision(); }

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
    // Each face: its normal and two edge directions such that right × up = normal.
    struct Face {
        glm::vec3 Normal, Right, Up;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& face : faces) {
        const std::uint32_t first = Count(*mesh);
        const glm::vec3 centre = face.Normal * h;
        const glm::vec3 right = face.Right * h, up = face.Up * h;
        mesh->Vertices.push_back({centre - right - up, face.Normal, {0, 0}});
        mesh->Vertices.push_back({centre + right - up, face.Normal, {1, 0}});
        mesh->Vertices.push_back({centre + right + up, face.Normal, {1, 1}});
        mesh->Vertices.push_back({centre - right + up, face.Normal, {0, 1}});
        AddQuad(*mesh, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    segments = ClampSegments(segments);
    const int stacks = std::max(2, segments / 2);
    std::vector<Ring> rings;
    for (int s = 0; s <= stacks; ++s) {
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
    AddRevolution(*mesh, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    AddDisc(*mesh, radius, h, 1, segments);
    AddDisc(*mesh, radius, -h, -1, segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    segments = ClampSegments(segments);
    const float half = std::max(height * 0.5f, radius);
    const float core = half - radius;
    const int capRings = std::max(2, segments / 4);
    std::vector<Ring> rings;
    for (int s = 0; s <= capRings; ++s) {
        const float polar = glm::pi<float>() - glm::half_pi<float>() * static_cast<float>(s) / static_cast<float>(capRings);
        rings.push_back({std::sin(polar) * radius, -core + std::cos(polar) * radius, std::sin(polar), std::cos(polar)});
    }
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
    AddQuad(*mesh, 0, 3, 2, 1);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& parts) {
    auto mesh = std::make_shared<Mesh>();
    std::size_t vertices = 0, indices = 0;
    for (const CombineInstance& part : parts) {
        if (!part.Source) continue;
        vertices += part.Source->Vertices.size();
        indices += part.Source->Indices.size();
    }
    mesh->Vertices.reserve(vertices);
    mesh->Indices.reserve(indices);
    for (const CombineInstance& part : parts) {
        if (!part.Source) continue;
        const std::uint32_t offset = Count(*mesh);
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(part.Transform));
        // A mirroring transform turns the triangles inside out; swap their winding back.
        const bool mirrored = glm::determinant(glm::mat3(part.Transform)) < 0;
        for (const Vertex& vertex : part.Source->Vertices) {
            const glm::vec3 position = glm::vec3(part.Transform * glm::vec4(vertex.Position, 1.0f));
            glm::vec3 normal = normalMatrix * vertex.Normal;
            const float length = glm::length(normal);
            normal = length > 0 ? normal / length : vertex.Normal;
            mesh->Vertices.push_back({position, normal, vertex.Uv});
        }
        const std::vector<std::uint32_t>& source = part.Source->Indices;
        for (std::size_t i = 0; i + 2 < source.size(); i += 3) {
            if (mirrored) mesh->Indices.insert(mesh->Indices.end(), {source[i] + offset, source[i + 2] + offset, source[i + 1] + offset});
            else mesh->Indices.insert(mesh->Indices.end(), {source[i] + offset, source[i + 1] + offset, source[i + 2] + offset});
        }
    }
    return mesh;
}

} // namespace Engine
