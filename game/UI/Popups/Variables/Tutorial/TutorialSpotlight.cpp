/*
 * Places the round hole of a tutorial overlay over a screen point read from a material vector.
 * Writing a spot ends in SpotWritten, which sizes the hole and notes the screen size; LateUpdate
 * then compares that size each frame, asks for a new spot if it differs, and moves the hole again.
 */
#include "UI/Popups/Variables/Tutorial/TutorialSpotlight.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Spotlight.h"

#include <algorithm>

namespace UI::Popups::Variables::Tutorial {

// For example, (960, 540) on a 1920 × 1080 screen gives (0.25, 0.1667), and Decode turns it back
// only with the same width and height.
glm::vec4 TutorialSpotlight::Encode(glm::vec2 pixels, int width, int height) {
    return {pixels.x / static_cast<float>(width) * 0.5f, pixels.y / static_cast<float>(height) / 3.0f, 0.0f, 0.0f};
}

glm::vec2 TutorialSpotlight::Decode(glm::vec4 spot, int width, int height) {
    return {spot.x / 0.5f * static_cast<float>(width), spot.y * 3.0f * static_cast<float>(height)};
}

void TutorialSpotlight::SetSpotlight(Engine::Spotlight* spotlight) { _spotlight = spotlight; }

void TutorialSpotlight::SpotWritten(glm::vec2 size) {
    _screenWidth = Engine::Screen::Width();
    _screenHeight = Engine::Screen::Height();
    if (Engine::Spotlight* spotlight = _spotlight.Get()) spotlight->Radius = std::max(size.x, size.y) * 0.5f * HOLE_MARGIN;
    PlaceHole();
}

void TutorialSpotlight::LateUpdate() {
    if (Engine::Screen::Width() != _screenWidth || Engine::Screen::Height() != _screenHeight) {
        // Stored before the event, so one resize raises it once; PlaceHole follows, so it reads
        // whatever spot the listeners wrote.
        _screenWidth = Engine::Screen::Width();
        _screenHeight = Engine::Screen::Height();
        OnScreenResized.Invoke();
    }
    PlaceHole();
}

void TutorialSpotlight::PlaceHole() {
    Engine::Spotlight* spotlight = _spotlight.Get();
    if (!spotlight || !_material) return;
    const auto* rect = spotlight->Owner().GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const glm::vec2 pixels = Decode(_material->GetVector(CENTER_PROPERTY), Engine::Screen::Width(), Engine::Screen::Height());
    // The overlay's hole is in root canvas units.
    spotlight->Center = pixels / scale;
}

} // namespace UI::Popups::Variables::Tutorial
