#pragma once
#include "UI/BaseWindow.h"
#include "UI/Popups/PopupData.h"
#include "UI/Popups/PopupModelData.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Object.h"
#include "engine/Tasks/Delay.h"
#include "engine/Tasks/Task.h"
#include "engine/UI/Button.h"

#include <memory>
#include <string>

namespace UI::Popups {

// Base of every popup: opens with its "Enabled" animation, and closes by playing "Disabled",
// waiting for it in real time (so paused battles close their popups too) and asking the popup
// service to hide its type.
class BasePopup : public BaseWindow {
public:
    static constexpr const char* ENABLED_TRIGGER = "Enabled";
    static constexpr const char* DISABLED_TRIGGER = "Disabled";
    // Set while the popup closes, when its animator has it: a state holding the closing's last
    // pose, so that the window does not spring back to rest while the close waits out its time.
    static constexpr const char* IS_CLOSED_BOOL = "IsClosed";
    static constexpr const char* DEFAULT_CLIP_NAME = "PopupOn";

    BasePopup();

    virtual void SetData(std::shared_ptr<Popups::PopupData> data);
    virtual void Show();
    // Starts the close and returns; without an animator the popup is hidden inside the call.
    // A popup already closing ignores further closes, so one popup never closes twice: an
    // override that does work of its own before the base close returns early while
    // `IsClosing()`.
    virtual void CloseTrigger();

    // The registration it was created from, set by the popup service.
    const PopupModelData& PopupData() const { return _popupData; }
    void SetPopupData(PopupModelData popupData) { _popupData = std::move(popupData); }

    bool IsClosing() const { return _isClosing; }

    void SetCloseButton(Engine::Button* closeButton) { _closeButton = closeButton; }
    void SetAnimator(Engine::Animator* animator) { _animator = animator; }

protected:
    // Overrides call this too: it ends a pending close.
    void OnDestroy() override;

    std::shared_ptr<Popups::PopupData> _data;

private:
    Engine::Task<> Close();
    Engine::Task<> HideAnimation();

    Engine::ObjectRef<Engine::Button> _closeButton;
    Engine::ObjectRef<Engine::Animator> _animator;
    int _enabled;
    int _disabled;
    int _isClosed;
    std::string _defaultClipName = DEFAULT_CLIP_NAME;
    PopupModelData _popupData;
    bool _isClosing = false;
    // Cancelled when the popup is destroyed, so that a pending close does not outlive it.
    Engine::CancellationTokenSource _destroyed;
};

} // namespace UI::Popups
