#pragma once
#include "engine/Render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

/// One corner of a mesh: where it is, which way its surface faces, and its texture coordinate.
struct Vertex {
    /// In the mesh's own space.
    glm::vec3 Position{0.0f};
    /// Unit length, pointing out of the surface.
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    /// Texture coordinate.
    glm::vec2 Uv{0.0f};
};

/// Triangles in the object's own space (x right, y up, z forward), wound so that
/// cross(b - a, c - a) points out of the surface, the way the vertex normals point. The
/// generated shapes are centred on the local origin with y up, their texture coordinates laid so
/// that a picture reads unmirrored from outside (u to the right, v up the picture). A mesh is made once and shared
/// between renderers through `std::shared_ptr<const Mesh>`; the GL backend uploads it the first
/// time it draws it and gives the buffers back when the mesh is destroyed, so a mesh made at run
/// time (a merged room) belongs to whoever holds it last.
class Mesh {
public:
    /// An empty mesh with a revision of its own.
    Mesh();
    /// A copy of the triangles under a new revision, so the renderer never takes it for the original.
    Mesh(const Mesh& other);
    /// Takes the triangles and a new revision.
    Mesh& operator=(const Mesh& other);
    /// Tells the GL backend to give back the mesh's buffers.
    ~Mesh();

    /// Meshes alive in the process now (thread-safe): what leak tests compare.
    static int LiveCount();

    /// The corners of the triangles.
    std::vector<Vertex> Vertices;
    /// Three indices into `Vertices` per triangle (32-bit, so a combined room fits in one mesh).
    std::vector<std::uint32_t> Indices;

    /// A run of `Indices` that its renderer draws with one material of its own.
    struct SubMesh {
        /// The run's first index into `Indices`.
        std::uint32_t FirstIndex = 0;
        /// How many indices it has (a multiple of three).
        std::uint32_t IndexCount = 0;
    };
    /// The mesh's parts: sub-mesh i is drawn with its renderer's material i. Empty means one
    /// part over every index, which is what the generated shapes are.
    std::vector<SubMesh> SubMeshes;
    /// A run of `Indices` with the box around the corners its triangles use (in the mesh's space),
    /// so that the scene pass can draw only the runs of a large mesh that may be in view.
    struct Cluster {
        /// The run's first index into `Indices`.
        std::uint32_t FirstIndex = 0;
        /// How many indices it has (a multiple of three).
        std::uint32_t IndexCount = 0;
        /// The box around its corners.
        Bounds Box;
    };
    /// A combined mesh's parts, one cluster each, in index order; empty for a mesh that is
    /// always drawn whole (the generated shapes). A sub-mesh's clusters lie within its run.
    /// @warning Not kept up by `MarkChanged`: whoever edits the indices of a mesh with clusters
    /// clears or redoes them.
    std::vector<Cluster> Clusters;
    /// How many parts it has: at least one.
    int SubMeshCount() const { return SubMeshes.empty() ? 1 : static_cast<int>(SubMeshes.size()); }
    /// Part `index`; out of range gives an empty run.
    SubMesh GetSubMesh(int index) const;

    /// A box of `size` (full extents), each face with its own normals and the whole texture
    /// (0..1 each way; upright on the four sides).
    static std::shared_ptr<Mesh> Box(glm::vec3 size);
    /// A UV sphere; `segments` around (at least 3), half as many from pole to pole. The texture
    /// wraps once around (u) and once from pole to pole (v); so it does on the curved sides below,
    /// bottom to top, with the caps' discs each taking the texture across them.
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16);
    /// An upright closed cylinder of full `height`.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
    /// An upright capsule whose full `height` includes both caps (at least twice the radius).
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 16);
    /// An upright cone with its base at -height/2 and its tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 16);
    /// A flat rectangle in xz facing +y; the texture once over it, u along +x and v along +z.
    static std::shared_ptr<Mesh> Plane(glm::vec2 size);

    /// One part of a combined mesh: a mesh and where it goes.
    struct CombineInstance {
        /// The part's mesh; null is skipped.
        std::shared_ptr<const Mesh> Source;
        /// From the part's space to the combined mesh's.
        glm::mat4 Transform{1.0f};
        /// Which of the source's sub-meshes to take; -1 takes the whole mesh.
        int SubMesh = -1;
        /// Baked into the part's texture coordinates (uv * scale + offset): the repeat of the
        /// renderer that drew the part, so that the combined mesh, drawn at repeat 1, looks the same.
        glm::vec2 TextureScale{1.0f};
        /// Added after the scale.
        glm::vec2 TextureOffset{0.0f};
    };
    /// Merges the parts into one mesh of one sub-mesh, each moved by its transform (normals by
    /// its inverse transpose; a mirroring transform keeps the triangles facing out), in their
    /// order, each part one of its `Clusters`. Parts without a source, or naming a sub-mesh the
    /// source lacks, are skipped. A part that names a sub-mesh brings only the vertices its
    /// triangles use.
    /// @warning Allocates the whole result; for a room's decoration, once per hand-out.
    static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& parts);

    /// Triangles in the mesh (a third of the indices).
    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
    /// The smallest corner of the box around the vertices in local space (zero for an empty mesh).
    /// @warning Walks every vertex; a renderer keeps its own box (`MeshRenderer::WorldBounds`).
    glm::vec3 BoundsMin() const;
    /// The largest corner of that box (zero for an empty mesh).
    /// @warning Walks every vertex, as `BoundsMin` does.
    glm::vec3 BoundsMax() const;

    /// Tells the renderer that `Vertices` or `Indices` changed after the mesh was drawn, so that
    /// it uploads them again.
    /// @warning Without it, a mesh edited after its first draw keeps drawing its old shape.
    void MarkChanged();
    /// Changes with every `MarkChanged` and is unique to this mesh: what the GL backend's cache
    /// compares, so that a new mesh at the address of a freed one is never mistaken for it.
    std::uint64_t Revision() const { return _revision; }

private:
    std::uint64_t _revision;
};

} // namespace Engine
