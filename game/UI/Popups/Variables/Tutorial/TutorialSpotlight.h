#pragma once
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Render/Material.h"
#include "engine/Scene/Component.h"
#include "engine/UI/Spotlight.h"

#include <glm/glm.hpp>

#include <memory>

namespace UI::Popups::Variables::Tutorial {

// The tutorial's spotlight shader: reads the spot from its material's vector "_Center" every
// frame it is shown and puts the overlay's hole there, whatever the window's size. The spot is
// kept as the popup writes it: (x / width × 0.5, y / height ÷ 3, 0, 0) of a screen point in
// pixels (lower-left origin).
class TutorialSpotlight : public Engine::Component {
public:
    static constexpr const char* CENTER_PROPERTY = "_Center";
    // How much wider than the control the hole is.
    static constexpr float HOLE_MARGIN = 1.15f;

    // Raised, before the hole is placed, on a frame whose screen size differs from the one the
    // spot was written for: whoever wrote it writes it again for the new layout.
    Engine::Event<> OnScreenResized;

    // The spot of screen point `pixels` on a screen `width` × `height` pixels.
    static glm::vec4 Encode(glm::vec2 pixels, int width, int height);
    // The screen point in pixels of `spot` on such a screen.
    static glm::vec2 Decode(glm::vec4 spot, int width, int height);

    // The material the popup writes the spot into, shared with it.
    void SetMaterial(std::shared_ptr<Engine::Material> material) { _material = std::move(material); }
    void SetSpotlight(Engine::Spotlight* spotlight);
    const std::shared_ptr<Engine::Material>& Material() const { return _material; }
    Engine::Spotlight* Spotlight() const { return _spotlight.Get(); }

    // A spot was just written for the screen as it is now, on a control `size` canvas units
    // large: the hole is sized to it and placed at once.
    void SpotWritten(glm::vec2 size);

protected:
    void LateUpdate() override;

private:
    void PlaceHole();

    std::shared_ptr<Engine::Material> _material;
    Engine::ObjectRef<Engine::Spotlight> _spotlight;
    int _screenWidth = 0;
    int _screenHeight = 0;
};

} // namespace UI::Popups::Variables::Tutorial
