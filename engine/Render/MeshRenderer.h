#pragma once
#include "engine/Render/Bounds.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

/// Draws a mesh at its object's world transform, each sub-mesh with its own material, while it is
/// enabled and its object active in the hierarchy. Culling and shadows go by the whole renderer,
/// and within it by the mesh's clusters where it has them (a merged mesh draws its parts in view).
class MeshRenderer : public Component {
public:
    /// No mesh yet, and a white material of its own.
    MeshRenderer();
    ~MeshRenderer() override;

    /// The shape to draw; null draws nothing.
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
    /// The shape drawn, or null.
    const Mesh* GetMesh() const { return _mesh.get(); }
    /// The shape drawn, shared with whoever else holds it.
    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }

    /// The first material (the one of sub-mesh 0); null goes back to a white default of this
    /// renderer's own. The other materials stay.
    void SetMaterial(std::shared_ptr<Material> material);
    /// The first material this renderer draws with.
    /// @warning It is the shared one: a change shows on every renderer holding the same
    /// material. Give the renderer a material of its own first to change only this one.
    Material& GetMaterial() { return *_materials.front(); }
    /// The first material, read-only.
    const Material& GetMaterial() const { return *_materials.front(); }
    /// The first material, to hand to other renderers so that they share it.
    std::shared_ptr<Material> SharedMaterial() const { return _materials.front(); }

    /// One material per sub-mesh, in order: sub-mesh i is drawn with material i, and a sub-mesh
    /// past the list's end is not drawn. Null entries become white defaults; an empty list
    /// leaves one white default.
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// Every material, in sub-mesh order (at least one).
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }

    /// How often the main texture repeats across the mesh's texture coordinates, and where it
    /// starts: this renderer's own, whatever material it shares.
    glm::vec2 MainTextureScale{1.0f};
    /// Shifts the main texture across the mesh, in repeats.
    glm::vec2 MainTextureOffset{0.0f};

    /// The box around the mesh in the world. Kept between frames: recomputed only when the
    /// object's world transform changed (its version) or the mesh is another or was marked
    /// changed, so that a still object costs a comparison.
    const Bounds& WorldBounds() const;

    /// Whether it darkens what lies behind it from the light.
    bool CastShadows = true;
    /// Whether other objects' shadows fall on it.
    bool ReceiveShadows = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> _mesh;
    std::vector<std::shared_ptr<Material>> _materials;
    // The world bounds, what they were computed from, and the mesh's own box.
    mutable Bounds _worldBounds;
    mutable Bounds _localBounds;
    mutable const Mesh* _boundsMesh = nullptr;
    mutable std::uint64_t _boundsRevision = 0;
    mutable std::uint64_t _boundsVersion = 0;
    mutable bool _boundsValid = false;
};

} // namespace Engine
