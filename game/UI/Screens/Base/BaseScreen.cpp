/*
 * Switches a whole screen's canvas on and off with a log line, and wires its optional back button
 * to the previous screen and a click sound.
 */
#include "UI/Screens/Base/BaseScreen.h"

#include "UI/Managers/IUIManager.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"

namespace UI::Screens {

void BaseScreen::Initialize() {
    Engine::Button* backButton = _backButton.Get();
    if (!backButton) return;
    // Drops every earlier listener, so a repeated call cannot make one click go back twice.
    backButton->OnClick.Clear();
    backButton->OnClick.Subscribe([this] {
        if (UIManager) UIManager->ScreensManager().ShowPreviousScreen();
    });
    backButton->OnClick.Subscribe([this] { CloseButtonClickedSound(); });
}

void BaseScreen::Show() {
    FitSafeArea();
    SetCanvasEnabled(true);
    Engine::Log::Info(Owner().Name + " screen showed");
}

void BaseScreen::Hide() {
    Engine::Log::Info(Owner().Name + " screen hide");
    SetCanvasEnabled(false);
}

} // namespace UI::Screens
