/*
 * Plays tutorial steps from a table: StartAction picks a step, ShowMessage fills a bubble and
 * PlacePointer aims the hand or arrow and the spotlight. The current step and message index are
 * the shared state, and the same index selects both the message and its pointer. A tap on the
 * target panel runs NextMessage until the step is used up. A pointer whose control is not yet
 * bound is remembered by name, and SetPointerTarget completes it later. A screen resize only
 * repeats the placement, through PlaceSpot.
 */
#include "UI/Popups/Variables/Tutorial/TutorialPopup.h"

#include "UI/Popups/Variables/Tutorial/TutorialSpotlight.h"
#include "UI/Widgets/Advisor.h"
#include "UI/Widgets/Hint.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"

#include <initializer_list>
#include <stdexcept>

namespace UI::Popups::Variables::Tutorial {

namespace {

// PointMaterial returns a reference, so the empty result needs an object that outlives the call.
const std::shared_ptr<Engine::Material> NO_MATERIAL;

} // namespace

void TutorialPopup::SetPieces(const Pieces& pieces) {
    _advisor = pieces.Advisor;
    _hint = pieces.Hint;
    _handRectTransform = pieces.Hand;
    _arrowRectTransform = pieces.Arrow;
    _pointObject = pieces.PointObject;
    _targetPanel = pieces.TargetPanel;
}

void TutorialPopup::SetSteps(std::vector<TutorialStepData> steps) {
    // The index is built in a local map and the members change only after the whole table has
    // passed, so a duplicate step type leaves the previous table in use.
    std::map<TutorialPopupStepType, std::size_t> dictionary;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!dictionary.emplace(steps[i].StepType, i).second) {
            throw std::invalid_argument("The tutorial step " +
                                        std::string(Engine::EnumToName(steps[i].StepType).value_or("?")) +
                                        " is in the table twice");
        }
    }
    _tutorialStepData = std::move(steps);
    _tutorialStepDataDictionary = std::move(dictionary);
    // The old index could point at a different row, or past the end, of the new table, so no step
    // is current until StartAction runs.
    _currentStepIndex = -1;
    _currentMessageIndex = 0;
}

void TutorialPopup::Awake() {
    if (Engine::Button* panel = _targetPanel.Get()) panel->OnClick.Subscribe([this] { NextMessage(); });
    if (TutorialSpotlight* spotlight = _pointObject.Get()) {
        _resized = spotlight->OnScreenResized.Subscribe([this] { PlaceSpot(); });
    }
}

void TutorialPopup::OnDestroy() {
    // The panel's click is cleared as a whole, so Awake keeps no handle for it; the resize
    // subscription is removed by its handle.
    if (Engine::Button* panel = _targetPanel.Get()) panel->OnClick.Clear();
    if (TutorialSpotlight* spotlight = _pointObject.Get()) spotlight->OnScreenResized.Unsubscribe(_resized);
    BasePopup::OnDestroy();
}

const TutorialStepData* TutorialPopup::CurrentStep() const {
    if (_currentStepIndex < 0) return nullptr;
    // The pointer leads into the step table, so it must not be kept across a call to SetSteps.
    return &_tutorialStepData[static_cast<std::size_t>(_currentStepIndex)];
}

const std::shared_ptr<Engine::Material>& TutorialPopup::PointMaterial() const {
    const TutorialSpotlight* spotlight = _pointObject.Get();
    return spotlight ? spotlight->Material() : NO_MATERIAL;
}

void TutorialPopup::StartAction(TutorialPopupStepType stepType, bool isTurnOff) {
    // This happens before the lookup, so an unknown step with isTurnOff set still turns the
    // elements off, while the current step and message stay as they were.
    if (isTurnOff) DisableTutorialElements();
    auto found = _tutorialStepDataDictionary.find(stepType);
    if (found == _tutorialStepDataDictionary.end()) {
        Engine::Log::Warning("Invalid step type " + std::string(Engine::EnumToName(stepType).value_or("?")));
        return;
    }
    _currentStepIndex = static_cast<int>(found->second);
    // Reset before anything is shown, because PlacePointer reads this index to choose the pointer.
    _currentMessageIndex = 0;
    const TutorialStepData& step = _tutorialStepData[found->second];
    if (!step.MessagesData.empty()) {
        ShowMessage(step.MessagesData.front(), step.PointerData);
    } else if (!step.PointerData.empty()) {
        // A step with pointers but no messages shows its first pointer and leaves the bubbles and
        // the target panel as they are.
        PlacePointer(step.PointerData);
    } else {
        DisableTutorialElements();
    }
}

void TutorialPopup::NextMessage() {
    // Before any step there is nothing to pass, whatever the table holds.
    const TutorialStepData* step = CurrentStep();
    if (!step) return;
    // The size is cast to int before the subtraction, so a step without messages gives -1 and goes
    // straight to the end. With three messages, calls at index 0 and 1 advance and the call at
    // index 2 finishes.
    if (_currentMessageIndex < static_cast<int>(step->MessagesData.size()) - 1) {
        ++_currentMessageIndex;
        ShowMessage(step->MessagesData[static_cast<std::size_t>(_currentMessageIndex)], step->PointerData);
        return;
    }
    // Handlers run while the last message's elements are still on. The index stays on that
    // message, so another call would raise the event again.
    OnAllMessagesDisplayed.Invoke();
    DisableTutorialElements();
}

void TutorialPopup::ShowMessage(const MessageData& message, const std::vector<PointerData>& pointers) {
    // Set for each message, so a panel left on by the previous message cannot catch taps meant for
    // the controls under a hint.
    SetActive(_targetPanel.Get(), !message.IsHint && message.IsActivateTargetPanel);
    if (!message.Message.empty()) {
        if (message.IsHint) {
            if (Widgets::Hint* hint = _hint.Get()) {
                hint->Owner().SetActive(true);
                hint->Show();
                hint->SetText(message.Message);
            }
        } else if (Widgets::Advisor* advisor = _advisor.Get()) {
            advisor->Owner().SetActive(true);
            advisor->SetText(message.Message);
        }
    } else if (!message.IsHint) {
        SetActive(_advisor.Get(), false);
    }
    PlacePointer(pointers);
}

void TutorialPopup::PlacePointer(const std::vector<PointerData>& pointers) {
    // Everything is cleared first, so a message without a pointer does not inherit the previous
    // one's. Pointers pair with messages by position: three messages and one pointer leave the
    // second and third without any.
    SetActive(_arrowRectTransform.Get(), false);
    SetActive(_handRectTransform.Get(), false);
    SetActive(_pointObject.Get(), false);
    _spotTarget = nullptr;
    _pendingTarget.clear();
    if (_currentMessageIndex >= static_cast<int>(pointers.size())) return;
    const PointerData& pointer = pointers[static_cast<std::size_t>(_currentMessageIndex)];
    Engine::RectTransform* target = Target(pointer.PointerPosition);
    // Nothing to point at yet: neither a pointer nor the spotlight until the control is bound.
    if (!target) {
        _pendingTarget = pointer.PointerPosition;
        return;
    }
    // The pointer has to be active and the spot target set before PlaceSpot, which moves only
    // active pointers and returns early without a target.
    SetActive((pointer.IsArrow ? _arrowRectTransform : _handRectTransform).Get(), true);
    _spotTarget = target;
    SetActive(_pointObject.Get(), true);
    PlaceSpot();
}

void TutorialPopup::PlaceSpot() {
    Engine::RectTransform* target = _spotTarget.Get();
    TutorialSpotlight* spotlight = _pointObject.Get();
    // Without a spotlight material the method stops here, so the hand or arrow is not moved
    // either.
    if (!target || !spotlight || !spotlight->Material()) return;
    // The control's centre as a screen point, the canvas being a screen-space overlay.
    const glm::vec2 screenPoint = target->ScreenRect().Center();
    // The shown pointer's pivot (its tip) on the middle of the control's upper edge: it points
    // at the control without covering it.
    for (Engine::RectTransform* pointer : {_handRectTransform.Get(), _arrowRectTransform.Get()}) {
        if (pointer && pointer->Owner().ActiveSelf()) pointer->SetCanvasPosition(PointedAt(*target));
    }
    // The shader gets its centre from screen pixels and the screen size, whereas the pointer
    // position and the spot size are in canvas units; the two must not be mixed.
    spotlight->Material()->SetVector(TutorialSpotlight::CENTER_PROPERTY,
                                     TutorialSpotlight::Encode(screenPoint, Engine::Screen::Width(),
                                                               Engine::Screen::Height()));
    spotlight->SpotWritten(target->CanvasRect().Size());
}

glm::vec2 TutorialPopup::PointedAt(const Engine::RectTransform& target) {
    const Engine::Rect rect = target.CanvasRect();
    // The y axis points up, so the maximum is the upper edge: a control spanning (100, 50) to
    // (300, 90) gives (200, 90).
    return {rect.Center().x, rect.Max().y};
}

void TutorialPopup::DisableTutorialElements() {
    SetActive(_advisor.Get(), false);
    SetActive(_handRectTransform.Get(), false);
    SetActive(_arrowRectTransform.Get(), false);
    SetActive(_pointObject.Get(), false);
    SetActive(_targetPanel.Get(), false);
    // Forgetting both targets keeps a later resize from placing a spot and a later binding from
    // bringing a pointer back.
    _spotTarget = nullptr;
    _pendingTarget.clear();
}

void TutorialPopup::SetPointerTarget(const std::string& name, Engine::RectTransform* target) {
    if (target) {
        _pointerTargets[name] = target;
    } else {
        _pointerTargets.erase(name);
    }
    // A message already shown that waits for this control points at it now.
    if (target && !_pendingTarget.empty() && _pendingTarget == name) PlacePointer(CurrentStep()->PointerData);
}

Engine::RectTransform* TutorialPopup::Target(const std::string& name) const {
    auto found = _pointerTargets.find(name);
    return found == _pointerTargets.end() ? nullptr : found->second.Get();
}

void TutorialPopup::SetActive(Engine::Component* piece, bool active) {
    // Acts on the object that owns the component, and accepts null so that callers can pass a
    // reference's Get directly.
    if (piece) piece->Owner().SetActive(active);
}

} // namespace UI::Popups::Variables::Tutorial
