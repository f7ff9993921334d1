#pragma once
#include "engine/UI/Rect.h"
#include "engine/UI/RectFrame.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class Canvas;
class GameObject;
class Graphic;

// One visible graphic with everything the renderer and the pointer hit test need.
struct UIElement {
    GameObject* Object = nullptr;
    Graphic* Target = nullptr;
    RectFrame Frame;
    float Scale = 1.0f;          // screen pixels per canvas unit
    bool HasClip = false;
    Rect Clip;                   // screen pixels, lower-left origin
    float Alpha = 1.0f;          // canvas groups' alphas, multiplied
    bool BlocksRaycasts = true;  // canvas groups allow pointers to stop here
};

// How the UI tree is read: element rectangles (layouts applied), the visible graphics in draw
// order, and hit testing over them. Shared by RectTransform, the UI system and the renderer.
class UITree {
public:
    static RectFrame FrameOf(const GameObject& object);
    // The frame the object is placed in (its parent's, or its own root canvas's).
    static RectFrame ParentFrameOf(const GameObject& object);
    static RectFrame ChildFrame(const RectFrame& parent, const GameObject& child);

    // Visible root canvases, bottom first.
    static std::vector<Canvas*> RootCanvases();
    // The same into `out`, whose storage is reused: a steady frame allocates nothing.
    static void RootCanvases(std::vector<Canvas*>& out);
    // Visible graphics, in draw order (the last one is on top).
    static std::vector<UIElement> Collect();
    // The same into `out` (cleared first), whose storage is reused from call to call.
    static void Collect(std::vector<UIElement>& out);
    // The topmost graphic at a screen point that catches pointers, or null.
    static const UIElement* Raycast(const std::vector<UIElement>& elements, glm::vec2 screenPoint);
    // Whether every canvas group above (and on) the object lets it be used.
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
