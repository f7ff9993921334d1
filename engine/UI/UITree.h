#pragma once
#include "engine/UI/Rect.h"
#include "engine/UI/RectFrame.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class Canvas;
class GameObject;
class Graphic;

/// One visible graphic with everything the renderer and the pointer hit test need.
/// @warning The pointers are good only until objects are next destroyed: collect again each frame.
struct UIElement {
    /// The graphic's object.
    GameObject* Object = nullptr;
    /// The graphic.
    Graphic* Target = nullptr;
    /// Where it sits.
    RectFrame Frame;
    /// Screen pixels per canvas unit.
    float Scale = 1.0f;
    /// Whether a scroll view above clips it.
    bool HasClip = false;
    /// The clip, in screen pixels, lower-left origin.
    Rect Clip;
    /// The canvas groups' alphas, multiplied.
    float Alpha = 1.0f;
    /// The canvas groups allow pointers to stop here.
    bool BlocksRaycasts = true;
};

/// How the UI tree is read: element rectangles (layouts applied), the visible graphics in draw
/// order, and hit testing over them. Shared by RectTransform, the UI system and the renderer.
class UITree {
public:
    /// The object's frame (its parent's, for an object without a RectTransform).
    /// @warning Walks up to the root canvas, applying each layout on the way.
    static RectFrame FrameOf(const GameObject& object);
    /// The frame the object is placed in (its parent's, or its own root canvas's).
    /// @warning Walks up to the root canvas, as `FrameOf` does.
    static RectFrame ParentFrameOf(const GameObject& object);
    /// A child's frame inside its parent's; sizes a layout that fits its content.
    static RectFrame ChildFrame(const RectFrame& parent, const GameObject& child);

    /// Visible root canvases, bottom first.
    /// @warning Allocates the list; the overload below reuses one.
    static std::vector<Canvas*> RootCanvases();
    /// The same into `out`, whose storage is reused: a steady frame allocates nothing.
    static void RootCanvases(std::vector<Canvas*>& out);
    /// Visible graphics, in draw order (the last one is on top).
    /// @warning Walks the whole visible UI and allocates the list; the overload below reuses one.
    static std::vector<UIElement> Collect();
    /// The same into `out` (cleared first), whose storage is reused from call to call.
    /// @warning Walks every object of every visible canvas and applies its layouts.
    static void Collect(std::vector<UIElement>& out);
    /// The topmost graphic at a screen point that catches pointers, or null.
    static const UIElement* Raycast(const std::vector<UIElement>& elements, glm::vec2 screenPoint);
    /// Whether every canvas group above (and on) the object lets it be used.
    /// @warning Walks up the object's parents.
    static bool AllowsInteraction(const GameObject& object);
    /// Whether the object is under a visible canvas: a hidden window's widgets skip their
    /// per-frame work (and the layout it would cost) until it is shown again.
    static bool IsShown(const GameObject& object);

private:
    struct WalkState {
        float Scale = 1.0f;
        bool HasClip = false;
        Rect Clip;
        float Alpha = 1.0f;
        bool BlocksRaycasts = true;
    };

    static RectFrame RootFrame(const Canvas& canvas);
    static void ArrangeChildren(const GameObject& object, const RectFrame& frame);
    static void Walk(GameObject& object, const RectFrame& frame, WalkState state, std::vector<UIElement>& out);
};

} // namespace Engine
