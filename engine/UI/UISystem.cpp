/*
 * Turns pointer and key events into handler calls as soon as they arrive. A press hit-tests the
 * UI, climbs from the hit object to find who is pressed and who would take a drag, and stores both
 * under the pointer's id; moves and the release then notify those stored targets. They are kept as
 * object references and read again after handlers have run, since a handler may destroy objects.
 * Released entries are recycled through a spare list, and the end of the frame drops presses whose
 * targets are gone.
 */
#include "engine/UI/UISystem.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/InputField.h"
#include "engine/UI/UITree.h"

#include <iterator>
#include <vector>

namespace Engine {

namespace {

// Live systems in creation order; the last one is current.
std::vector<UISystem*>& Systems() {
    static std::vector<UISystem*> systems;
    return systems;
}

template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Calls `call` on each enabled handler of that kind on the object, as they were before the first
// call (a handler may add or remove components). They are gathered on one shared stack rather
// than in a list of their own, so that a tap touches no heap.
template <typename Handler, typename Call>
void ForEachHandler(GameObject& object, Call call) {
    // A handler that triggers another dispatch pushes its entries above `last` and trims them
    // again, so this call's range stays intact. Indices are used because such a push may
    // reallocate the vector.
    static thread_local std::vector<Component*> pending;
    const size_t first = pending.size();
    for (const auto& component : object.Components()) {
        if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) pending.push_back(component.get());
    }
    const size_t last = pending.size();
    for (size_t i = first; i < last; ++i) {
        if (!call(*dynamic_cast<Handler*>(pending[i]))) break;
    }
    pending.resize(first);
}

// The nearest object from `start` up with an enabled handler of that kind; one under a
// non-interactable canvas group takes the event and does nothing with it.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* object = start; object;) {
        // The first object with a handler ends the search even when interaction is off, so a
        // disabled button does not pass its press to a parent.
        if (HasHandler<Handler>(*object)) return UITree::AllowsInteraction(*object) ? object : nullptr;
        Transform* parent = object->GetTransform().Parent();
        object = parent ? &parent->Owner() : nullptr;
    }
    return nullptr;
}

// Sends to every handler on the object; each runs inside the guard.
template <typename Handler, typename Call>
void Send(GameObject* object, Call call) {
    if (!object) return;
    ForEachHandler<Handler>(*object, [&](Handler& handler) {
        Contain("pointer handler", [&] { call(handler); });
        return true;
    });
}

bool IsDragWithoutThreshold(GameObject* object) {
    if (!object) return false;
    bool without = false;
    ForEachHandler<IDragHandler>(*object, [&](IDragHandler& handler) {
        // One handler that refuses the threshold is enough; returning false then stops the loop.
        without = !handler.UseDragThreshold();
        return !without;
    });
    return without;
}

} // namespace

UISystem::UISystem() {
    Systems().push_back(this);
    // Room for the full spare list is taken here, so `Forget` never has to grow it.
    _spareNodes.reserve(SPARE_POINTERS);
}

UISystem::~UISystem() { std::erase(Systems(), this); }

UISystem* UISystem::Current() { return Systems().empty() ? nullptr : Systems().back(); }

GameObject* UISystem::Raycast(glm::vec2 position) const {
    UITree::Collect(_elements);
    const UIElement* hit = UITree::Raycast(_elements, position);
    return hit ? hit->Object : nullptr;
}

void UISystem::PointerDown(glm::vec2 position, int pointerId) {
    if (auto existing = _pointers.find(pointerId); existing != _pointers.end()) {
        // A lost release: end the old press quietly.
        PointerState old = existing->second;
        // The entry goes before the handlers run, and the copy above is needed because `Forget`
        // resets the stored state.
        Forget(existing);
        Release(old, false);
    }
    GameObject* hit = Raycast(position);
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    // An object that handles only clicks still becomes the pressed one, so that the release can
    // compare against it.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);

    // A press anywhere but on the field being edited ends that edit.
    if (InputField* field = InputField::Focused(); field && &field->Owner() != pressed) field->Unfocus();

    PointerState& pointer = Remember(pointerId);
    pointer.Data = {pointerId, position, position, glm::vec2(0.0f), pressed};
    pointer.Pressed = pressed;
    pointer.DragTarget = FindHandler<IDragHandler>(hit);
    // Tells a press that found a target from one on empty space, which `OnEndOfFrame` must keep
    // although both references are null.
    pointer.HadTarget = pointer.Pressed || pointer.DragTarget;
    PointerEventData data = pointer.Data;
    Send<IPointerDownHandler>(pressed, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void UISystem::PointerMove(glm::vec2 position, int pointerId) {
    auto found = _pointers.find(pointerId);
    if (found == _pointers.end()) return;
    PointerState& pointer = found->second;
    // Computed before the position is overwritten: a move from x = 100 to x = 104 gives a delta of
    // 4.
    pointer.Data.Delta = position - pointer.Data.Position;
    pointer.Data.Position = position;
    GameObject* dragTarget = pointer.DragTarget.Get();
    if (!pointer.Dragging && dragTarget) {
        // Measured from the press point, not from the last move, so slow moves add up: three moves
        // of 4 pixels in one direction give 4, 8 and 12, and the third starts the drag.
        float moved = glm::length(position - pointer.Data.PressPosition);
        if (moved >= DRAG_THRESHOLD || IsDragWithoutThreshold(dragTarget)) BeginDrag(pointer);
    }
    // Tested again rather than in an else, so the move that starts a drag also delivers its first
    // `OnDrag`.
    if (pointer.Dragging) {
        PointerEventData data = pointer.Data;
        // Read again because `OnBeginDrag` may have destroyed the target; `Send` ignores null.
        GameObject* target = pointer.DragTarget.Get();
        Send<IDragHandler>(target, [&](IDragHandler& handler) { handler.OnDrag(data); });
    }
}

void UISystem::BeginDrag(PointerState& pointer) {
    pointer.Dragging = true;
    GameObject* dragTarget = pointer.DragTarget.Get();
    PointerEventData data = pointer.Data;
    Send<IDragHandler>(dragTarget, [&](IDragHandler& handler) { handler.OnBeginDrag(data); });
    GameObject* pressed = pointer.Pressed.Get();
    // An object that is both pressed and dragged keeps its press, and can still be clicked when
    // the drag ends over it.
    if (pressed && pressed != dragTarget) {
        // The drag belongs to a parent (a scroll view): the press is over and is no click.
        Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        pointer.Pressed.Reset();
        pointer.Data.PressTarget = nullptr;
        pointer.EligibleForClick = false;
    }
}

void UISystem::PointerUp(glm::vec2 position, int pointerId) {
    auto found = _pointers.find(pointerId);
    if (found == _pointers.end()) return;
    PointerState pointer = found->second;
    Forget(found);
    pointer.Data.Delta = position - pointer.Data.Position;
    pointer.Data.Position = position;
    Release(pointer, true);
}

// Sends pointer-up, then the click, then end-drag. The caller has already removed the entry, so
// `pointer` is its own copy; a press that was replaced passes `allowClick` as false.
void UISystem::Release(PointerState& pointer, bool allowClick) {
    PointerEventData data = pointer.Data;
    GameObject* pressed = pointer.Pressed.Get();
    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    if (allowClick && pressed && pointer.EligibleForClick) {
        GameObject* clickTarget = FindHandler<IPointerClickHandler>(Raycast(data.Position));
        // The reference is read again because the pointer-up handler may have destroyed the
        // object. If both sides are null they match, and `Send` does nothing.
        if (clickTarget == pointer.Pressed.Get()) {
            Send<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
        }
    }
    if (pointer.Dragging) {
        Send<IDragHandler>(pointer.DragTarget.Get(), [&](IDragHandler& handler) { handler.OnEndDrag(data); });
    }
}

void UISystem::TextInput(std::string_view utf8) {
    if (InputField* field = InputField::Focused()) field->InsertText(utf8);
}

void UISystem::KeyPress(Key key) {
    InputField* field = InputField::Focused();
    if (!field) return;
    if (key == Key::Backspace) field->Backspace();
    else if (key == Key::Enter) field->Submit();
}

bool UISystem::WantsTextInput() const { return InputField::Focused() != nullptr; }

void UISystem::OnEndOfFrame() {
    for (auto entry = _pointers.begin(); entry != _pointers.end();) {
        const PointerState& pointer = entry->second;
        // Taken before `Forget`, which extracts the entry from the map and so makes its iterator
        // unusable for stepping on.
        auto next = std::next(entry);
        if (pointer.HadTarget && !pointer.Pressed && !pointer.DragTarget) Forget(entry);
        entry = next;
    }
}

UISystem::PointerState& UISystem::Remember(int pointerId) {
    if (auto found = _pointers.find(pointerId); found != _pointers.end()) return found->second;
    if (_spareNodes.empty()) return _pointers[pointerId];
    PointerMap::node_type node = std::move(_spareNodes.back());
    _spareNodes.pop_back();
    // An extracted node may have its key changed, so a new pointer id can reuse it and the insert
    // allocates no new node.
    node.key() = pointerId;
    return _pointers.insert(std::move(node)).position->second;
}

void UISystem::Forget(PointerMap::iterator pointer) {
    PointerMap::node_type node = _pointers.extract(pointer);
    // Clears the object references and restores the defaults, so the next press that takes this
    // node starts eligible for a click.
    node.mapped() = PointerState{};
    // With the spare list full, the node is freed when it goes out of scope.
    if (_spareNodes.size() < SPARE_POINTERS) _spareNodes.push_back(std::move(node));
}

} // namespace Engine
