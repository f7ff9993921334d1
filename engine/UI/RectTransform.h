#pragma once
#include "engine/Scene/Component.h"
#include "engine/UI/Rect.h"
#include "engine/UI/RectFrame.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {

class Canvas;
class Transform;

// The rectangle of a UI element inside its parent's rectangle (the nearest parent that has
// one; objects without a RectTransform pass their parent's rectangle through). Anchors are
// shares of the parent's rectangle (0,0 lower-left, 1,1 upper-right): equal anchors pin a point
// and `SizeDelta` is the size; spread anchors stretch, and `SizeDelta` is what is added to the
// anchored span. `AnchoredPosition` places the pivot relative to the anchors' reference point.
// The owner's Transform supplies scale (x, y) and rotation about the screen normal, applied
// about the pivot; its LocalPosition takes no part. Units are canvas units (see Canvas).
class RectTransform : public Component {
public:
    // A new UI object (optionally under `parent`) with a RectTransform.
    static RectTransform& Create(std::string name, Transform* parent = nullptr);

    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{100.0f};

    // Fills the parent: anchors 0..1, no offsets.
    void Stretch();

    // The rectangle in its own space, the pivot at the origin.
    Rect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().Size(); }
    // The bounds in root canvas units, and in screen pixels.
    Rect CanvasRect() const;
    Rect ScreenRect() const;

    // The pivot in root canvas units; setting it moves the element there.
    glm::vec2 CanvasPosition() const;
    void SetCanvasPosition(glm::vec2 position);

    // A screen point (pixels, lower-left origin) in this element's own space.
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

    RectFrame Frame() const;
    // The root canvas above (or on) this object, or null outside any canvas.
    Canvas* RootCanvas() const;
};

} // namespace Engine
