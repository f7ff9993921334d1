#pragma once
#include "engine/Core/FrameSystem.h"
#include "engine/Input/Input.h"
#include "engine/Core/Object.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/UITree.h"

#include <glm/glm.hpp>

#include <map>
#include <vector>
#include <string_view>

namespace Engine {

class GameObject;

// Routes pointers (the mouse, each finger) and typed text to the UI. Positions are screen
// pixels, origin at the lower-left corner, y up (the desktop program flips SDL's y). Each event
// is handled at once:
// - Down: the topmost graphic under the pointer that catches pointers is hit (root canvases by
//   sort order, within one the last drawn first; inactive objects, disabled graphics and
//   canvases, and canvas groups that do not block are passed through). The nearest object from
//   there up that handles pointer-down (else click) is pressed; the nearest that handles drags
//   will take the drag. A hit with no handler above it simply blocks.
// - Move: once the pointer has moved DRAG_THRESHOLD pixels (at once for handlers that want no
//   threshold), the drag starts; when the drag goes to another object than the pressed one
//   (a scroll view under a button), the pressed object gets its pointer-up and no click.
// - Up: the pressed object gets pointer-up; it gets a click if the pointer is released over it
//   (the nearest click handler under the release point is the pressed object); a drag ends.
// Handlers under a canvas group that is not interactable get nothing (a press there is
// swallowed), but a pointer-up and an end-drag always reach the object that began them.
class UISystem : public IFrameSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;

    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The UI system made last that still exists, or null.
    static UISystem* Current();

    void PointerDown(glm::vec2 position, int pointerId = 0);
    void PointerMove(glm::vec2 position, int pointerId = 0);
    void PointerUp(glm::vec2 position, int pointerId = 0);
    bool IsPointerDown(int pointerId = 0) const { return _pointers.contains(pointerId); }

    // Typed text and editing keys go to the focused input field.
    void TextInput(std::string_view utf8);
    void KeyPress(Key key);
    // An input field is being edited (the desktop program starts text input then).
    bool WantsTextInput() const;

    // The object of the topmost graphic at a screen point that catches pointers, or null.
    GameObject* Raycast(glm::vec2 position) const;

    FramePhases Phases() const override { return {FramePhase::EndOfFrame}; }
    // Forgets pointers whose pressed and dragged objects were destroyed.
    void OnEndOfFrame() override;

private:
    struct PointerState {
        PointerEventData Data;
        ObjectRef<GameObject> Pressed;
        ObjectRef<GameObject> DragTarget;
        bool Dragging = false;
        bool EligibleForClick = true;
        bool HadTarget = false;
    };

    void Release(PointerState& pointer, bool allowClick);
    void BeginDrag(PointerState& pointer);

    std::map<int, PointerState> _pointers;
    // Reused by every hit test.
    mutable std::vector<UIElement> _elements;
};

} // namespace Engine
