/*
 * Deals damage on contact and keeps the obstacle's timed effects within one period of use. The
 * routine runner has to be injected before `Initialize`, which builds the effect registry on it.
 * From then on disabling ends the running effects, and destruction disposes of the registry.
 */
#include "GamePlay/Entities/BaseObstacle.h"

#include "GamePlay/Entities/IDamageable.h"
#include "Services/Coroutines/ICoroutineServices.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities {

void BaseObstacle::SetTemplate(Enemies::Skill::Activity activity, int damageValue) {
    _activity = std::move(activity);
    _damageValue = damageValue;
}

void BaseObstacle::Inject(Engine::Container& container) {
    Construct(container.Resolve<Services::Coroutines::ICoroutineServices>());
}

void BaseObstacle::Construct(Services::Coroutines::ICoroutineServices& coroutineServices) {
    _coroutineServices = &coroutineServices;
}

void BaseObstacle::Initialize() {
    // Running effects end before the size is read below; otherwise the scale of a shrunk obstacle
    // would become its new start scale.
    EndEffects();
    _activity.Initialize(Owner());
    if (_coroutineServices) {
        _modificatorControl = std::make_unique<Enemies::Modificator::ObstacleModificatorControl>(*this, *_coroutineServices);
        _modificatorControl->Initialize();
    } else {
        _modificatorControl.reset();
        Engine::Log::Error("Obstacle '" + Owner().Name + "' has no routine runner: it takes no timed effects");
    }
    _size.Initialize(GetTransform());
}

void BaseObstacle::OnCollisionEnter(const Engine::Collision& collision) {
    if (!collision.Other) return;
    // Whatever has no `IDamageable` is touched without effect.
    if (auto* damageable = collision.Other->Owner().GetComponent<IDamageable>()) damageable->Damage(_damageValue);
}

void BaseObstacle::OnDisable() { EndEffects(); }

void BaseObstacle::EndEffects() {
    if (_modificatorControl) _modificatorControl->EndCycles();
}

void BaseObstacle::OnDestroy() {
    if (_modificatorControl) _modificatorControl->Dispose();
}

} // namespace GamePlay::Entities
