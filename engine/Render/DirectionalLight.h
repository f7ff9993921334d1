#pragma once
#include "engine/Scene/Component.h"

#include <glm/glm.hpp>

namespace Engine {

/// The scene's sun: light from one direction, the object's forward (+z), over everything, with a
/// shadow map when `Shadows` is on and the quality level allows it. The first enabled light on an
/// active object is the one used. Its ambient term lights what the sun does not reach.
class DirectionalLight : public Component {
public:
    /// Added by `GameObject::AddComponent`; it counts once enabled on an active object.
    DirectionalLight();
    ~DirectionalLight() override;

    /// Colour of the light.
    glm::vec3 Colour{1.0f, 0.96f, 0.88f};
    /// Multiplies `Colour`.
    float Intensity = 1.0f;
    /// Whether objects cast shadows from this light.
    bool Shadows = true;
    /// Darkness of shadows: 1 leaves only the ambient term, 0 shows no shadow.
    float ShadowStrength = 0.8f;
    /// Light from everywhere, added to every lit surface (brighter from above).
    glm::vec3 AmbientColour{0.36f, 0.38f, 0.45f};

    /// The direction the light travels in world space (unit length).
    glm::vec3 Direction() const;
    /// The light the scene pass uses, or null.
    static DirectionalLight* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
