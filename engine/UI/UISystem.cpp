#include "engine/UI/UISystem.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/InputField.h"
#include "engine/UI/UITree.h"

#include <vector>

namespace Engine {

namespace {

// Live systems in creation order; the last one is current.
std::vector<UISystem*>& Systems() {
    static std::vector<UISystem*> systems;
    return systems;
}

template <typename Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
    std::vector<Handler*> handlers;
    for (const auto& component : object.Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->IsActiveAndEnabled()) handlers.push_back(handler);
    }
    return handlers;
}

// The nearest object from `start` up with an enabled handler of that kind; one under a
// non-interactable canvas group takes the event and does nothing with it.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* object = start; object;) {
        if (!HandlersOn<Handler>(*object).empty()) return UITree::AllowsInteraction(*object) ? object : nullptr;
        Transform* parent = object->GetTransform().Parent();
        object = parent ? &parent->Owner() : nullptr;
    }
    return nullptr;
}

// Sends to every handler on the object; each runs inside the guard.
template <typename Handler, typename Call>
void Send(GameObject* object, Call call) {
    if (!object) return;
    for (Handler* handler : HandlersOn<Handler>(*object)) Contain("pointer handler", [&] { call(*handler); });
}

bool IsDragWithoutThreshold(GameObject* object) {
    if (!object) return false;
    for (IDragHandler* handler : HandlersOn<IDragHandler>(*object)) {
        if (!handler->UseDragThreshold()) return true;
    }
    return false;
}

} // namespace

UISystem::UISystem() { Systems().push_back(this); }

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
        _pointers.erase(existing);
        Release(old, false);
    }
    GameObject* hit = Raycast(position);
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);

    // A press anywhere but on the field being edited ends that edit.
    if (InputField* field = InputField::Focused(); field && &field->Owner() != pressed) field->Unfocus();

    PointerState& pointer = _pointers[pointerId];
    pointer.Data = {pointerId, position, position, glm::vec2(0.0f), pressed};
    pointer.Pressed = pressed;
    pointer.DragTarget = FindHandler<IDragHandler>(hit);
    pointer.HadTarget = pointer.Pressed || pointer.DragTarget;
    PointerEventData data = pointer.Data;
    Send<IPointerDownHandler>(pressed, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void UISystem::PointerMove(glm::vec2 position, int pointerId) {
    auto found = _pointers.find(pointerId);
    if (found == _pointers.end()) return;
    PointerState& pointer = found->second;
    pointer.Data.Delta = position - pointer.Data.Position;
    pointer.Data.Position = position;
    GameObject* dragTarget = pointer.DragTarget.Get();
    if (!pointer.Dragging && dragTarget) {
        float moved = glm::length(position - pointer.Data.PressPosition);
        if (moved >= DRAG_THRESHOLD || IsDragWithoutThreshold(dragTarget)) BeginDrag(pointer);
    }
    if (pointer.Dragging) {
        PointerEventData data = pointer.Data;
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
    _pointers.erase(found);
    pointer.Data.Delta = position - pointer.Data.Position;
    pointer.Data.Position = position;
    Release(pointer, true);
}

void UISystem::Release(PointerState& pointer, bool allowClick) {
    PointerEventData data = pointer.Data;
    GameObject* pressed = pointer.Pressed.Get();
    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    if (allowClick && pressed && pointer.EligibleForClick) {
        GameObject* clickTarget = FindHandler<IPointerClickHandler>(Raycast(data.Position));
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
    std::erase_if(_pointers, [](const auto& entry) {
        const PointerState& pointer = entry.second;
        return pointer.HadTarget && !pointer.Pressed && !pointer.DragTarget;
    });
}

} // namespace Engine
