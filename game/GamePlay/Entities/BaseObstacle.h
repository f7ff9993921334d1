#pragma once
#include "GamePlay/Entities/Enemies/Modificator/ObstacleModificatorControl.h"
#include "GamePlay/Entities/Enemies/Skill/Activity.h"
#include "GamePlay/Entities/Enemies/Skill/Size.h"

#include "engine/Scene/Component.h"

#include <memory>

namespace Services::Coroutines {
class ICoroutineServices;
}

namespace GamePlay::Entities {

// Whatever costs the character a life on contact: static traps and the pooled enemies. It holds
// its two looks, its size and its timed-effect registry, which every `Initialize` replaces.
class BaseObstacle : public Engine::Component {
public:
    static constexpr int DEFAULT_DAMAGE_VALUE = 1;

    // Template data: the looks, and the value handed to what the obstacle hits.
    void SetTemplate(Enemies::Skill::Activity activity, int damageValue = DEFAULT_DAMAGE_VALUE);

    void Inject(Engine::Container& container) override;
    void Construct(Services::Coroutines::ICoroutineServices& coroutineServices);
    // The same, for an obstacle the container did not make.
    void Init(Services::Coroutines::ICoroutineServices& coroutineServices) { Construct(coroutineServices); }

    // The look remembers this object, a new effect registry replaces the previous one (whose
    // effects end first), and the size takes the current scale as its start scale.
    void Initialize();

    Enemies::Skill::Activity& Activity() { return _activity; }
    Enemies::Skill::Size& Size() { return _size; }
    // Null before the first `Initialize`, or when the obstacle has no routine runner.
    Enemies::Modificator::ObstacleModificatorControl* ModificatorControl() const { return _modificatorControl.get(); }
    Services::Coroutines::ICoroutineServices* CoroutineServices() const { return _coroutineServices; }
    int DamageValue() const { return _damageValue; }

    // Hits whatever can take a hit as soon as it starts touching the obstacle.
    void OnCollisionEnter(const Engine::Collision& collision) override;

protected:
    // Switched off (an enemy going back to its pool), it ends its timed effects: shrunk or
    // disabled, it is whole again, and nothing of this use ends an effect of its next one.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EndEffects();

    int _damageValue = DEFAULT_DAMAGE_VALUE;
    Enemies::Skill::Activity _activity;
    Enemies::Skill::Size _size;
    std::unique_ptr<Enemies::Modificator::ObstacleModificatorControl> _modificatorControl;
    Services::Coroutines::ICoroutineServices* _coroutineServices = nullptr;
};

} // namespace GamePlay::Entities
