#pragma once
#include "engine/Routines/Routine.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

namespace UI::Managers {
class IUIManager;
}
namespace UI::Popups::Variables {
class LoadingPopup;
}

namespace Services {

// Sits in the menu scene and closes the Loading popup that the switch left open.
class MenuSystem : public Engine::Component {
public:
    static constexpr float INTRO_SCREEN_DELAY = 0.2f;
    static constexpr float FINAL_PROGRESS = 1.0f;

    void Construct(UI::Managers::IUIManager& uiManager);
    void Inject(Engine::Container& container) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine CloseLoading();

    UI::Managers::IUIManager* _uiManager = nullptr;
    Engine::ObjectRef<UI::Popups::Variables::LoadingPopup> _loadingPopup;
    Engine::RoutineHandle _routine;
};

} // namespace Services
