#include "UI/Popups/BasePopup.h"

#include "Services/ClipDataProvider.h"
#include "Services/ValueConstants.h"
#include "UI/Managers/IUIManager.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"

#include <cmath>

namespace UI::Popups {

BasePopup::BasePopup()
    : _enabled(Engine::Animator::StringToHash(ENABLED_TRIGGER)),
      _disabled(Engine::Animator::StringToHash(DISABLED_TRIGGER)),
      _isClosed(Engine::Animator::StringToHash(IS_CLOSED_BOOL)) {}

void BasePopup::SetData(std::shared_ptr<Popups::PopupData> data) {
    if (data) _data = std::move(data);
}

void BasePopup::Show() {
    Owner().SetActive(true);
    if (Engine::Animator* animator = _animator.Get()) {
        if (!animator->Clips().empty()) _defaultClipName = animator->Clips().front().Name;
        if (animator->HasParameter(_isClosed)) animator->SetBool(_isClosed, false);
        animator->SetTrigger(_enabled);
        // The opening's first pose at once: the window is never drawn at rest before it opens.
        animator->Advance(0);
    }
    FitSafeArea();
    if (Engine::Button* closeButton = _closeButton.Get()) {
        closeButton->OnClick.Clear();
        closeButton->OnClick.Subscribe([this] { CloseTrigger(); });
        closeButton->OnClick.Subscribe([this] { CloseButtonClickedSound(); });
    }
    Engine::Log::Info(Owner().Name + " popup showed");
}

void BasePopup::CloseTrigger() {
    // A second close while the first one runs would hide a second popup of this type.
    if (_isClosing) return;
    _isClosing = true;
    Close();
}

Engine::Task<> BasePopup::Close() {
    Engine::ObjectRef<BasePopup> self(this);
    if (_animator) {
        try {
            co_await HideAnimation();
        } catch (...) {
            if (self) _isClosing = false;
            throw;
        }
        // A popup removed meanwhile (all popups hidden) has nothing left to hide.
        if (!self || Owner().IsDestroyRequested()) co_return;
    }
    // The service hides the oldest popup of this type, which may be another one: this one can
    // then be closed again.
    _isClosing = false;
    if (UIManager) UIManager->PopupsManager().HidePopup(_popupData.PopupType());
}

Engine::Task<> BasePopup::HideAnimation() {
    Engine::Animator& animator = *_animator;
    animator.SetTrigger(_disabled);
    if (animator.HasParameter(_isClosed)) animator.SetBool(_isClosed, true);
    // In single precision, as clip lengths are kept: 0.35 s is 350 ms, not 349.
    float seconds = Services::ClipDataProvider::ClipDuration(animator, _defaultClipName);
    double milliseconds = std::floor(seconds * static_cast<float>(Services::ValueConstants::MILLISECONDS_IN_SECOND));
    // The token outlives the popup, so nothing below touches the popup after a wait.
    Engine::CancellationToken token = _destroyed.Token();
    co_await Engine::DelayRealtime(milliseconds, token);
    try {
        co_await Engine::DelayRealtime(milliseconds, token);
    } catch (const Engine::OperationCanceled& error) {
        Engine::Log::Info(std::string("Popup hide exception: ") + error.what());
    }
}

void BasePopup::OnDestroy() { _destroyed.Cancel(); }

} // namespace UI::Popups
