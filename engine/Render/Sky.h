#pragma once
#include "engine/Scene/Component.h"

#include <glm/glm.hpp>

namespace Engine {

/// The colours of a sky, as data a theme keeps and hands to a `Sky`.
struct SkyGradient {
    /// Straight up.
    glm::vec3 Top{0.23f, 0.42f, 0.70f};
    /// At eye level.
    glm::vec3 Horizon{0.70f, 0.80f, 0.90f};
    /// Straight down.
    glm::vec3 Bottom{0.28f, 0.26f, 0.25f};
    /// How sharply the gradient leaves the horizon (1 is even; higher keeps the horizon thin).
    float Sharpness = 1.5f;
};

/// The backdrop of a scene: a vertical gradient from `Bottom` through `Horizon` to `Top`, seen
/// wherever no object is. An environment puts one on an object of its scene and sets the colours;
/// the first enabled one on an active object is drawn, otherwise the camera's clear colour shows.
class Sky : public Component {
public:
    /// Added by `GameObject::AddComponent`; it counts once enabled on an active object.
    Sky();
    ~Sky() override;

    /// Straight up.
    glm::vec3 Top{0.23f, 0.42f, 0.70f};
    /// At eye level.
    glm::vec3 Horizon{0.70f, 0.80f, 0.90f};
    /// Straight down.
    glm::vec3 Bottom{0.28f, 0.26f, 0.25f};
    /// How sharply the gradient leaves the horizon (1 is even; higher keeps the horizon thin).
    float Sharpness = 1.5f;

    /// Takes every colour of `gradient`.
    void SetGradient(const SkyGradient& gradient) {
        Top = gradient.Top;
        Horizon = gradient.Horizon;
        Bottom = gradient.Bottom;
        Sharpness = gradient.Sharpness;
    }

    /// The sky the scene pass draws, or null.
    static Sky* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
