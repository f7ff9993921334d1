#pragma once
#include "engine/Routines/Routine.h"
#include "engine/Scene/Component.h"

#include <glm/vec3.hpp>

namespace GamePlay::Entities::Character::Spell::FieldsSpell {

// A pooled field dropped by a spell: it stays where it was put, as wide as asked, and goes back
// to its pool after its lifetime of game time.
class BaseField : public Engine::Component {
public:
    static constexpr float DEFAULT_LIFE_TIME = 5;

    /// Places and sizes the field (x and z scale = `fieldRadius`) and starts its lifetime.
    void Initialize(const glm::vec3& position, float lifeTime, float fieldRadius);
    /// Back to its pool (destroyed when it belongs to none).
    virtual void ReturnToPool();
    float LifeTime() const { return _lifeTime; }

private:
    Engine::Routine LifeTimeRoutine();

    float _lifeTime = DEFAULT_LIFE_TIME;
    Engine::RoutineHandle _lifeTimeRoutine;
};

} // namespace GamePlay::Entities::Character::Spell::FieldsSpell
