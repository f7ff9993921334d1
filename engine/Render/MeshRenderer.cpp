#include "engine/Render/MeshRenderer.h"

#include "engine/Render/RenderRegistry.h"

namespace Engine {

MeshRenderer::MeshRenderer() : _material(std::make_shared<Material>()) {}

MeshRenderer::~MeshRenderer() { RenderRegistry::MeshRenderers().Remove(this); }

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    _material = material ? std::move(material) : std::make_shared<Material>();
}

void MeshRenderer::OnEnable() { RenderRegistry::MeshRenderers().Add(this); }

void MeshRenderer::OnDisable() { RenderRegistry::MeshRenderers().Remove(this); }

} // namespace Engine
