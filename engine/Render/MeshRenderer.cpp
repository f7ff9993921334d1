/*
 * Keeps a mesh, its materials and a cached world box for drawing. The setters swap null materials
 * for fresh defaults, and the box is brought up to date when read, not when something changes.
 * Enabling and disabling join and leave the shared registry; the destructor leaves it again, which
 * does nothing if already out.
 */
#include "engine/Render/MeshRenderer.h"

#include "engine/Render/RenderRegistry.h"
#include "engine/Scene/Transform.h"

namespace Engine {

MeshRenderer::MeshRenderer() : _materials{std::make_shared<Material>()} {}

MeshRenderer::~MeshRenderer() { RenderRegistry::MeshRenderers().Remove(this); }

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    _materials.front() = material ? std::move(material) : std::make_shared<Material>();
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // The list must never be empty: GetMaterial and SetMaterial use its front without checking.
    if (materials.empty()) materials.push_back(nullptr);
    for (auto& material : materials) {
        if (!material) material = std::make_shared<Material>();
    }
    _materials = std::move(materials);
}

const Bounds& MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    const std::uint64_t version = transform.WorldVersion();
    const Mesh* mesh = _mesh.get();
    const std::uint64_t revision = mesh ? mesh->Revision() : 0;
    const bool meshChanged = !_boundsValid || mesh != _boundsMesh || revision != _boundsRevision;
    if (meshChanged) {
        // The mesh's own box walks its vertices: only when the mesh is another or was edited.
        _localBounds = mesh ? Bounds{mesh->BoundsMin(), mesh->BoundsMax()} : Bounds{};
        _boundsMesh = mesh;
        _boundsRevision = revision;
    }
    // A moved object only transforms the stored local box again; a changed mesh needs this even
    // when the object stood still.
    if (meshChanged || version != _boundsVersion) {
        _worldBounds = _localBounds.Transformed(transform.LocalToWorld());
        _boundsVersion = version;
        _boundsValid = true;
    }
    return _worldBounds;
}

void MeshRenderer::OnEnable() { RenderRegistry::MeshRenderers().Add(this); }

void MeshRenderer::OnDisable() { RenderRegistry::MeshRenderers().Remove(this); }

} // namespace Engine
