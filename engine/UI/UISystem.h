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

/// Routes pointers (the mouse, each finger) and typed text to the UI. Positions are screen
/// pixels, origin at the lower-left corner, y up (the desktop program flips SDL's y). Each event
/// is handled at once:
/// - Down: the topmost graphic under the pointer that catches pointers is hit (root canvases by
///   sort order, within one the last drawn first; inactive objects, disabled graphics and
///   canvases, and canvas groups that do not block are passed through). The nearest object from
///   there up that handles pointer-down (else click) is pressed; the nearest that handles drags
///   will take the drag. A hit with no handler above it simply blocks.
/// - Move: once the pointer has moved DRAG_THRESHOLD pixels (at once for handlers that want no
///   threshold), the drag starts; when the drag goes to another object than the pressed one
///   (a scroll view under a button), the pressed object gets its pointer-up and no click.
/// - Up: the pressed object gets pointer-up; it gets a click if the pointer is released over it
///   (the nearest click handler under the release point is the pressed object); a drag ends.
/// Handlers under a canvas group that is not interactable get nothing (a press there is
/// swallowed), but a pointer-up and an end-drag always reach the object that began them.
/// @warning A handler must not send this system another pointer event from inside its own call.
class UISystem : public IFrameSystem {
public:
    /// Pixels a pointer moves before a drag starts.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    /// Joins the list `Current` reads.
    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    /// The UI system made last that still exists, or null.
    static UISystem* Current();

    /// A pointer went down; a second down of a pointer still down ends its old press first.
    /// @warning Hit-tests the whole visible UI (see `Raycast`).
    void PointerDown(glm::vec2 position, int pointerId = 0);
    /// A pointer moved; nothing for a pointer that is not down.
    void PointerMove(glm::vec2 position, int pointerId = 0);
    /// A pointer went up; nothing for a pointer that is not down.
    /// @warning Hit-tests the whole visible UI again to decide the click.
    void PointerUp(glm::vec2 position, int pointerId = 0);
    /// Whether that pointer is down.
    bool IsPointerDown(int pointerId = 0) const { return _pointers.contains(pointerId); }

    /// Typed text, for the focused input field.
    void TextInput(std::string_view utf8);
    /// Backspace and Enter, for the focused input field; other keys are ignored.
    void KeyPress(Key key);
    /// An input field is being edited (the desktop program starts text input then).
    bool WantsTextInput() const;

    /// The object of the topmost graphic at a screen point that catches pointers, or null.
    /// @warning Walks every visible canvas and lays it out to collect its graphics, each call.
    GameObject* Raycast(glm::vec2 position) const;

    /// The end of the frame.
    FramePhases Phases() const override { return {FramePhase::EndOfFrame}; }
    /// Forgets pointers whose pressed and dragged objects were destroyed.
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

    using PointerMap = std::map<int, PointerState>;
    // Fingers whose entries are kept for the next presses.
    static constexpr size_t SPARE_POINTERS = 10;

    void Release(PointerState& pointer, bool allowClick);
    void BeginDrag(PointerState& pointer);
    // The pointer's state, made fresh when it is not down (from a spare entry when there is one).
    PointerState& Remember(int pointerId);
    // Drops the pointer's state, keeping its entry for a later press.
    void Forget(PointerMap::iterator pointer);

    PointerMap _pointers;
    // Entries of released pointers: a tap touches no heap once a finger has been down before.
    std::vector<PointerMap::node_type> _spareNodes;
    // Reused by every hit test.
    mutable std::vector<UIElement> _elements;
};

} // namespace Engine
