/*
 * Swaps the one active screen for another. Rows from the config fill a map by type; ShowScreen
 * first retires the active screen, by hiding or destroying it, then shows the cached instance of
 * the wanted type or has AddScreen build one from its row. Hidden screens stay cached and are
 * remembered on a stack, which ShowPreviousScreen pops. The config has to be loaded before a
 * screen can be created.
 */
#include "UI/Screens/ScreensManager.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace UI::Screens {

void ScreensManager::OnConfigLoaded(std::shared_ptr<const WindowsConfig> windowConfig) {
    BaseWindowsManager::OnConfigLoaded(std::move(windowConfig));
    if (!WindowConfig) return;
    for (const ScreenModelData& row : WindowConfig->ScreenModels()) {
        if (_screenModelsParsed.contains(row.ScreenType())) {
            Engine::Log::Error("There is already set up " + ScreenTypeName(row.ScreenType()) + " cant fill it twice!");
            continue;
        }
        _screenModelsParsed.emplace(row.ScreenType(), row);
    }
}

void ScreensManager::ShowScreen(ScreenTypes screenType, bool isPrevious) {
    auto cachedScreen = _screens.find(screenType);
    const bool exists = cachedScreen != _screens.end() && Alive(cachedScreen->second);
    if (!exists && !_screenModelsParsed.contains(screenType)) {
        // Nothing could take the active screen's place: it stays shown, or the player would be
        // left on an empty screen with no way back.
        Engine::Log::Error("Not filled screen by type: " + ScreenTypeName(screenType));
        OnScreenShowed.Invoke(screenType);
        return;
    }
    if (BaseScreen* active = Alive(ActiveWindow)) {
        if (active->ScreenData().IsAddToStack()) {
            // Going back must not push the screen being left. After A then B, going back to A
            // would otherwise put B on the stack, and the next step back would return to B instead
            // of moving further back.
            if (!isPrevious) _previousScreens.emplace_back(active);
            active->Hide();
        } else {
            // The cache entry goes while the screen can still be asked for its type. If the same
            // type is wanted again, the lookup below misses and a new copy is made.
            _screens.erase(active->ScreenData().ScreenType());
            RemoveScreen(*active);
        }
    }

    // Searched again because the branch above may have erased the entry that `cachedScreen` points
    // to.
    auto cached = _screens.find(screenType);
    if (cached != _screens.end() && Alive(cached->second)) {
        BaseScreen* screen = cached->second.Get();
        screen->Show();
        ActiveWindow = screen;
    } else {
        AddScreen(screenType);
    }

    OnScreenShowed.Invoke(screenType);
}

void ScreensManager::AddScreen(ScreenTypes screenType) {
    auto row = _screenModelsParsed.find(screenType);
    if (row == _screenModelsParsed.end()) {
        Engine::Log::Error("Not filled screen by type: " + ScreenTypeName(screenType));
        return;
    }
    if (!DiContainer) {
        Engine::Log::Error("Screens are not initialized; cannot create " + ScreenTypeName(screenType));
        return;
    }

    Engine::GameObject& copy = DiContainer->Instantiate(row->second.Template(), Container());
    auto* screen = copy.GetComponent<BaseScreen>();
    if (!screen) {
        Engine::Log::Error("There is no BasePage attached to : " + copy.Name + " of type " +
                           ScreenTypeName(screenType));
        return;
    }

    // The row is stored first, so that Initialize and Show can read it; ShowScreen later needs it
    // to choose between hiding and destroying. The cache and ActiveWindow are also set before
    // Initialize, so a lookup made from there already finds this screen.
    screen->SetScreenData(row->second);
    _screens[screenType] = screen;
    ActiveWindow = screen;
    screen->Initialize();
    screen->Show();
}

void ScreensManager::ShowPreviousScreen() {
    // Entries whose screen is gone are dropped until a live one is found. With nothing left on the
    // stack the active screen stays as it is.
    while (!_previousScreens.empty()) {
        Engine::ObjectRef<BaseScreen> previous = _previousScreens.back();
        _previousScreens.pop_back();
        // Only RemoveAllScreens destroys stacked screens, and it empties the stack as well.
        if (BaseScreen* screen = Alive(previous)) {
            ShowScreen(screen->ScreenData().ScreenType(), true);
            return;
        }
    }
}

void ScreensManager::RemoveAllScreens() {
    if (BaseScreen* active = Alive(ActiveWindow)) RemoveScreen(*active);
    while (!_previousScreens.empty()) {
        if (BaseScreen* screen = Alive(_previousScreens.back())) RemoveScreen(*screen);
        _previousScreens.pop_back();
    }
    // Forget what was destroyed, so that lookups and the next showing start afresh.
    ActiveWindow.Reset();
    std::erase_if(_screens, [](const auto& entry) { return !Alive(entry.second); });
}

BaseScreen* ScreensManager::GetScreen(ScreenTypes screenType) {
    auto cached = _screens.find(screenType);
    return cached == _screens.end() ? nullptr : Alive(cached->second);
}

} // namespace UI::Screens
