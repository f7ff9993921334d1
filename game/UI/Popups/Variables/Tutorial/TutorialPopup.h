#pragma once
#include "UI/Popups/BasePopup.h"
#include "UI/Popups/Variables/Tutorial/TutorialStepData.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Render/Material.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class RectTransform;
} // namespace Engine
namespace UI::Widgets {
class Advisor;
class Hint;
} // namespace UI::Widgets

namespace UI::Popups::Variables::Tutorial {

class TutorialSpotlight;

// The tutorial's transparent overlay, open for the whole tutorial: code names a step, and the
// popup shows that step's messages one after another in the advisor's bubble or the hint bubble,
// with the hand or the arrow and the spotlight on the control the message points at. A tap on the
// full-screen target panel (when the message asks for one) passes to the next message. While its
// elements are off the popup takes no pointer, so the windows beneath it work.
//
// Pointers name their controls; the controls are bound by name with SetPointerTarget by whoever
// builds them (the battle's controls by the in-battle tutorial). A message whose control is not
// bound shows no pointer and no spotlight until the control is bound while the message is shown.
class TutorialPopup : public BasePopup {
public:
    struct Pieces {
        Widgets::Advisor* Advisor = nullptr;
        Widgets::Hint* Hint = nullptr;
        Engine::RectTransform* Hand = nullptr;
        Engine::RectTransform* Arrow = nullptr;
        // The spotlight overlay and its shader.
        TutorialSpotlight* PointObject = nullptr;
        Engine::Button* TargetPanel = nullptr;
    };

    // The last message of a step was passed.
    Engine::Event<> OnAllMessagesDisplayed;

    void SetPieces(const Pieces& pieces);
    // The step table; throws std::invalid_argument when two rows share a step type.
    void SetSteps(std::vector<TutorialStepData> steps);
    const std::vector<TutorialStepData>& Steps() const { return _tutorialStepData; }

    // Starts a step (turning the previous one's elements off first when `isTurnOff`); a step the
    // table lacks is a warning "Invalid step type" and changes nothing.
    void StartAction(TutorialPopupStepType stepType, bool isTurnOff);
    // The current step's next message, or, after its last, OnAllMessagesDisplayed and every
    // element off. Before any step has started nothing happens.
    void NextMessage();
    // Turns off the advisor, the hand, the arrow, the spotlight and the target panel (not the hint).
    void DisableTutorialElements();
    // The step started last, or null before any.
    const TutorialStepData* CurrentStep() const;
    int CurrentMessageIndex() const { return _currentMessageIndex; }

    // Binds (or, with null, unbinds) the control that pointers naming `name` point at; the message
    // shown now points at it at once when it waits for it.
    void SetPointerTarget(const std::string& name, Engine::RectTransform* target);
    // The spotlight shader's material; its vector "_Center" holds the spot.
    const std::shared_ptr<Engine::Material>& PointMaterial() const;
    // Where a pointer's tip goes on a control, in root canvas units: the middle of its upper edge.
    static glm::vec2 PointedAt(const Engine::RectTransform& target);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowMessage(const MessageData& message, const std::vector<PointerData>& pointers);
    void PlacePointer(const std::vector<PointerData>& pointers);
    void PlaceSpot();
    Engine::RectTransform* Target(const std::string& name) const;
    static void SetActive(Engine::Component* piece, bool active);

    Engine::ObjectRef<Widgets::Advisor> _advisor;
    Engine::ObjectRef<Widgets::Hint> _hint;
    Engine::ObjectRef<Engine::RectTransform> _handRectTransform;
    Engine::ObjectRef<Engine::RectTransform> _arrowRectTransform;
    Engine::ObjectRef<TutorialSpotlight> _pointObject;
    Engine::ObjectRef<Engine::Button> _targetPanel;
    Engine::EventHandle _resized;

    std::vector<TutorialStepData> _tutorialStepData;
    std::map<TutorialPopupStepType, std::size_t> _tutorialStepDataDictionary;
    int _currentStepIndex = -1;
    int _currentMessageIndex = 0;
    std::map<std::string, Engine::ObjectRef<Engine::RectTransform>, std::less<>> _pointerTargets;
    // The control the spotlight is on, to place the spot again when the screen changes size.
    Engine::ObjectRef<Engine::RectTransform> _spotTarget;
    // The name of the control the shown message points at while it is not bound; empty otherwise.
    std::string _pendingTarget;
};

} // namespace UI::Popups::Variables::Tutorial
