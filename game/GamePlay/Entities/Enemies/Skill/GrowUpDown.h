#pragma once
#include "Services/FloatCurve.h"

#include "engine/Container/Disposable.h"
#include "engine/Routines/Routine.h"
#include "engine/Core/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Animator;
class Transform;
} // namespace Engine
namespace Services::Coroutines {
class ICoroutineServices;
}

namespace GamePlay::Entities::Enemies::Skill {

class Size;

// Makes an obstacle grow and shrink forever, in game time, on the shared runner (so it goes on
// while the enemy waits in its pool): grow along the increase curve, pause, shrink along the
// decrease curve, pause. The curves give growth factors: 1 is the full percentage above the
// initial scale, 0 the initial scale.
class GrowUpDown : public Engine::IDisposable {
public:
    static constexpr const char* IS_GROWING = "IsGrowing";
    static constexpr const char* IS_SHRINKING = "IsShrinking";
    static constexpr float DEFAULT_PERCENTAGE_INCREASE = 50.0f;

    // `animator` may be null: the cycle then only scales.
    GrowUpDown(Services::Coroutines::ICoroutineServices& coroutineServices, Engine::Animator* animator);
    ~GrowUpDown() override;

    // Remembers the transform's current local scale as the initial scale and starts the cycle.
    // Durations and waits are ranges in seconds, both ends included. With the obstacle's `size`
    // the cycle scales through it, so that a shrink lasts on top of the cycle; without, it writes
    // the scale itself.
    void Init(Engine::Transform& transform, glm::vec2 duration, float percentageIncrease, glm::vec2 waitTime,
              Services::FloatCurve increaseCurve, Services::FloatCurve decreaseCurve, Size* size = nullptr);
    // Stops the cycle where it stands; nothing when it was not started.
    void Dispose() override;

    bool IsRunning() const { return static_cast<bool>(_cycle); }
    const glm::vec3& InitialScale() const { return _initialScale; }

private:
    Engine::Routine Cycle();
    void ApplyGrowth(float growth);
    void SetBool(int parameter, bool value);
    void SetSpeed(float speed);

    glm::vec2 _duration{0.0f};
    float _percentageIncrease = DEFAULT_PERCENTAGE_INCREASE;
    glm::vec2 _waitTime{0.0f};
    Services::FloatCurve _increaseCurve;
    Services::FloatCurve _decreaseCurve;
    glm::vec3 _initialScale{1.0f};
    float _elapsedTime = 0;
    Engine::Transform* _transform = nullptr;
    Size* _size = nullptr;
    Engine::RoutineHandle _cycle;
    Engine::ObjectRef<Engine::Animator> _animator;
    Services::Coroutines::ICoroutineServices& _coroutineServices;
    const int _isGrowing;
    const int _isShrinking;
};

} // namespace GamePlay::Entities::Enemies::Skill
