#pragma once
#include "engine/Render/Texture.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Engine {

/// How a surface looks: a base colour lit by the scene's light, an emission added unlit, and
/// whether it blends. Renderers share a material through `std::shared_ptr<Material>`, so a change
/// (a flash, a fade) shows on every renderer that holds it.
struct Material {
    /// What logs and objects made from the material call it (a merged mesh's object, say).
    std::string Name;
    /// Base colour; alpha is used only when `Transparent`.
    glm::vec4 Colour{1.0f};
    /// Added to the lit colour, unaffected by light and shadow (glowing parts).
    glm::vec3 EmissionColour{0.0f};
    /// Blended over what is behind it and drawn after the opaque objects, far ones first.
    bool Transparent = false;
    /// Whether it hides what is drawn after it; transparent effects usually turn this off.
    bool DepthWrite = true;
    /// Multiplied into `Colour` across the mesh's texture coordinates; null is plain colour. How
    /// often it repeats is each renderer's own (`MeshRenderer::MainTextureScale`), so renderers
    /// sharing the material may repeat it differently.
    std::shared_ptr<const Texture> MainTexture;
    /// Switches by name, kept for whoever reads them; the scene pass reads none.
    std::set<std::string> Keywords;
    /// Named vectors, kept for whoever reads them; the scene pass reads none.
    std::map<std::string, glm::vec4> Vectors;

    /// Turns a keyword on (again is harmless).
    void EnableKeyword(const std::string& keyword) { Keywords.insert(keyword); }
    /// Turns a keyword off (an unknown one is ignored).
    void DisableKeyword(const std::string& keyword) { Keywords.erase(keyword); }
    /// Whether a keyword is on.
    bool IsKeywordEnabled(const std::string& keyword) const { return Keywords.contains(keyword); }
    /// Sets or replaces a named vector.
    void SetVector(const std::string& name, const glm::vec4& value) { Vectors[name] = value; }
    /// The named vector, or zero when it was never set.
    glm::vec4 GetVector(const std::string& name) const {
        auto found = Vectors.find(name);
        return found == Vectors.end() ? glm::vec4(0.0f) : found->second;
    }
    /// Whether a named vector was set.
    bool HasVector(const std::string& name) const { return Vectors.contains(name); }
};

} // namespace Engine
