/*
 * Builds tweens and hands them to the current tween system, returning handles to them. Every new
 * tween passes through Register, directly or by way of To, so the check for a running system sits
 * in one place. Scale and Rotate also set a target and an anchor.
 */
#include "engine/Tween/Tweens.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"
#include "engine/Tween/TweenSequence.h"
#include "engine/Tween/TweenSystem.h"

namespace Engine {

TweenHandle Tweens::Register(std::shared_ptr<Tween> tween) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Log::Error("Tweens: no tween system is running; the tween is dropped");
        return {};
    }
    // Made first, because the move into Add leaves `tween` null.
    TweenHandle handle(tween);
    system->Add(std::move(tween));
    return handle;
}

TweenHandle Tweens::Replay(const std::shared_ptr<Tween>& tween) {
    if (!tween) return {};
    // Must come before Register: a tween still marked killed or complete would be skipped and
    // dropped by the next step.
    tween->Restart();
    return Register(tween);
}

TweenHandle Tweens::Scale(Transform& transform, const glm::vec3& end, float duration) {
    // The lambdas outlive this call and hold only this raw pointer; the anchor set below ends the
    // tween before they run on a transform whose owner is gone.
    Transform* target = &transform;
    return To([target] { return target->LocalScale; }, [target](glm::vec3 value) { target->LocalScale = value; },
              end, duration)
        .SetTarget(target)
        .SetAnchor(transform.Owner());
}

TweenHandle Tweens::Rotate(Transform& transform, const glm::quat& end, float duration) {
    Transform* target = &transform;
    return To([target] { return target->Rotation(); }, [target](glm::quat value) { target->SetRotation(value); },
              end, duration)
        .SetTarget(target)
        .SetAnchor(transform.Owner());
}

TweenHandle Tweens::Color(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                          const glm::vec4& end, float duration) {
    return To(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::FillAmount(std::function<float()> getter, std::function<void(float)> setter, float end,
                               float duration) {
    return To(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::ScrollPosition(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                                   const glm::vec2& end, float duration) {
    return To(std::move(getter), std::move(setter), end, duration);
}

SequenceHandle Tweens::Sequence() {
    auto sequence = std::make_shared<TweenSequence>();
    TweenHandle handle = Register(sequence);
    // Built from the handle, not from `sequence`, so it is empty when no system took the sequence.
    return SequenceHandle(handle.Lock());
}

int Tweens::Kill(const void* target) {
    TweenSystem* system = TweenSystem::Current();
    // A null target also gives 0, so tweens without a target are not matched by it.
    return system ? system->Kill(target) : 0;
}

} // namespace Engine
