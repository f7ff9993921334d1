#include "engine/Tween/TweenSystem.h"

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

namespace {
TweenSystem* g_current = nullptr;
// Room for this many tweens at once is made with the system, not in the frame that first runs
// that many.
constexpr std::size_t RESERVED_TWEENS = 256;
} // namespace

TweenSystem::TweenSystem() : _previous(g_current) {
    _tweens.reserve(RESERVED_TWEENS);
    g_current = this;
}

TweenSystem::~TweenSystem() {
    if (g_current == this) g_current = _previous;
    // A kept tween may be replayed on the next system.
    for (const auto& tween : _tweens) tween->_listed = false;
}

TweenSystem* TweenSystem::Current() { return g_current; }

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    // Made before this frame's tween step, it takes that step: the frame's time is already its
    // own, and a bar that is sent a new value every frame keeps moving. Made by a callback
    // during the step, it starts on the next frame.
    tween->CreatedFrame = _advancing ? Time::FrameCount() : -1;
    // A tween replayed while still listed (running, or ended this frame) keeps its one place.
    if (tween->_listed) return;
    tween->_listed = true;
    _tweens.push_back(std::move(tween));
}

int TweenSystem::Kill(const void* target) {
    if (!target) return 0;
    int killed = 0;
    for (const auto& tween : _tweens) {
        if (!tween->IsNested()) killed += tween->KillTarget(target);
    }
    return killed;
}

void TweenSystem::KillAll() {
    for (const auto& tween : _tweens) tween->Kill();
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        return tween->IsActive() && !tween->IsNested();
    }));
}

void TweenSystem::OnTweens() {
    float scaled = Time::DeltaTime();
    float unscaled = Time::UnscaledDeltaTime();
    long frame = Time::FrameCount();
    _advancing = true;
    // Callbacks may add tweens while this runs: walk by index and hold each tween meanwhile.
    for (std::size_t index = 0; index < _tweens.size(); ++index) {
        std::shared_ptr<Tween> tween = _tweens[index];
        if (!tween->IsActive() || tween->IsNested()) continue;
        if (tween->AnchorLost()) {
            tween->Kill();
            continue;
        }
        if (tween->CreatedFrame == frame) continue;
        float delta = tween->Unscaled ? unscaled : scaled;
        if (delta > 0) tween->Advance(delta);
    }
    _advancing = false;
    std::erase_if(_tweens, [](const auto& tween) {
        const bool ended = !tween->IsActive() || tween->IsNested();
        if (ended) tween->_listed = false;
        return ended;
    });
}

} // namespace Engine
