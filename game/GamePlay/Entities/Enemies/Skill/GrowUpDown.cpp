#include "GamePlay/Entities/Enemies/Skill/GrowUpDown.h"

#include "GamePlay/Entities/Enemies/Skill/Size.h"
#include "Services/Coroutines/ICoroutineServices.h"
#include "Services/ValueConstants.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Random.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <fmt/format.h>

#include <utility>

namespace GamePlay::Entities::Enemies::Skill {

namespace {
float Draw(glm::vec2 range) { return Engine::Random::Range(range.x, range.y); }
} // namespace

GrowUpDown::GrowUpDown(Services::Coroutines::ICoroutineServices& coroutineServices, Engine::Animator* animator)
    : _animator(animator), _coroutineServices(coroutineServices),
      _isGrowing(Engine::Animator::StringToHash(IS_GROWING)), _isShrinking(Engine::Animator::StringToHash(IS_SHRINKING)) {}

GrowUpDown::~GrowUpDown() { Dispose(); }

void GrowUpDown::Init(Engine::Transform& transform, glm::vec2 duration, float percentageIncrease, glm::vec2 waitTime,
                      Services::FloatCurve increaseCurve, Services::FloatCurve decreaseCurve, Size* size) {
    Dispose();
    _transform = &transform;
    _size = size;
    _duration = duration;
    _percentageIncrease = percentageIncrease;
    _waitTime = waitTime;
    _increaseCurve = std::move(increaseCurve);
    _decreaseCurve = std::move(decreaseCurve);
    _initialScale = transform.LocalScale;
    // A curve without keys reads 0 everywhere: that change keeps the initial scale.
    for (const auto& [curve, change] : {std::pair{&_increaseCurve, "growing"}, std::pair{&_decreaseCurve, "shrinking"}}) {
        if (curve->Keys().empty()) {
            Engine::Log::Warning(fmt::format("'{}' has no curve for its {}: it stays at its initial scale then",
                                             transform.Owner().Name, change));
        }
    }
    // It ends with the object it scales, should its owner never stop it.
    _cycle = _coroutineServices.StartRoutine(Cycle(), transform.Owner());
}

void GrowUpDown::Dispose() {
    Engine::RoutineHandle running = std::exchange(_cycle, {});
    _coroutineServices.StopRoutine(running);
}

Engine::Routine GrowUpDown::Cycle() {
    // One routine for the whole cycle, so that a running cycle never allocates a nested one.
    while (true) {
        for (bool growing : {true, false}) {
            const Services::FloatCurve& curve = growing ? _increaseCurve : _decreaseCurve;
            const int parameter = growing ? _isGrowing : _isShrinking;
            _elapsedTime = 0;
            SetBool(parameter, true);
            const float duration = Draw(_duration);
            while (_elapsedTime < duration) {
                ApplyGrowth(curve.Evaluate(_elapsedTime / duration));
                SetSpeed(1.0f / duration);
                _elapsedTime += Engine::Time::DeltaTime();
                co_await Engine::NextFrame{};
            }
            // The frames stop short of the curve's end: a change ends where its curve ends.
            ApplyGrowth(curve.Evaluate(1.0f));
            SetBool(parameter, false);
            SetSpeed(1.0f);
            co_await Engine::WaitForSeconds{Draw(_waitTime)};
        }
    }
}

void GrowUpDown::ApplyGrowth(float growth) {
    // Uniform on all three axes, from the initial scale's first axis.
    float scale = _initialScale.x * (1.0f + growth * _percentageIncrease / Services::ValueConstants::PERCENTAGE);
    // Through the size only once it scales this transform (an obstacle not yet set up writes it).
    if (_size && _size->Transform() == _transform) {
        _size->FollowCycle(glm::vec3(scale));
    } else {
        _transform->LocalScale = glm::vec3(scale);
    }
}

void GrowUpDown::SetBool(int parameter, bool value) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetBool(parameter, value);
}

void GrowUpDown::SetSpeed(float speed) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetSpeed(speed);
}

} // namespace GamePlay::Entities::Enemies::Skill
