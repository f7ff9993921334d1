#pragma once
#include "engine/Scene/Component.h"
#include "engine/UI/Rect.h"
#include "engine/UI/RectFrame.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {

class Canvas;
class Transform;

/// The rectangle of a UI element inside its parent's rectangle (the nearest parent that has
/// one; objects without a RectTransform pass their parent's rectangle through). Anchors are
/// shares of the parent's rectangle (0,0 lower-left, 1,1 upper-right): equal anchors pin a point
/// and `SizeDelta` is the size; spread anchors stretch, and `SizeDelta` is what is added to the
/// anchored span. `AnchoredPosition` places the pivot relative to the anchors' reference point.
/// The owner's Transform supplies scale (x, y) and rotation about the screen normal, applied
/// about the pivot; its LocalPosition takes no part. Units are canvas units (see Canvas).
/// @warning Nothing is cached: every read of a rectangle or position below walks up to the root
/// canvas and applies each layout on the way. Read once and keep the answer within a frame.
class RectTransform : public Component {
public:
    /// A new UI object (optionally under `parent`) with a RectTransform.
    static RectTransform& Create(std::string name, Transform* parent = nullptr);

    /// Lower-left anchor, as shares of the parent's rectangle.
    glm::vec2 AnchorMin{0.5f};
    /// Upper-right anchor, as shares of the parent's rectangle.
    glm::vec2 AnchorMax{0.5f};
    /// The point of the rectangle that is placed, scaled and turned about (shares of its size).
    glm::vec2 Pivot{0.5f};
    /// The pivot's offset from the anchors' reference point.
    glm::vec2 AnchoredPosition{0.0f};
    /// The size (equal anchors), or what is added to the anchored span.
    /// @warning A layout above sets it (and the anchors and position): changes made here are overwritten.
    glm::vec2 SizeDelta{100.0f};

    /// Fills the parent: anchors 0..1, no offsets.
    void Stretch();

    /// The rectangle in its own space, the pivot at the origin.
    Rect LocalRect() const;
    /// The rectangle's size in its own space.
    glm::vec2 Size() const { return LocalRect().Size(); }
    /// The bounds in root canvas units.
    Rect CanvasRect() const;
    /// The bounds in screen pixels.
    Rect ScreenRect() const;

    /// The pivot in root canvas units.
    glm::vec2 CanvasPosition() const;
    /// Moves the element so that its pivot is there (in root canvas units).
    void SetCanvasPosition(glm::vec2 position);

    /// A screen point (pixels, lower-left origin) in this element's own space.
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

    /// Its rectangle and the map from its own space to the root canvas.
    RectFrame Frame() const;
    /// The root canvas above (or on) this object, or null outside any canvas.
    Canvas* RootCanvas() const;
};

} // namespace Engine
