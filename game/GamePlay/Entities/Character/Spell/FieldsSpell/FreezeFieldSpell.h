#pragma once
#include "GamePlay/Entities/Character/Spell/OneClickSpell.h"
#include "Services/FloatCurve.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {
class GameObject;
}
namespace GamePlay::Entities::Enemies {
class Enemy;
}

namespace GamePlay::Entities::Character::Spell::FieldsSpell {

class FreezeFieldControl;

// Grows an icy field around the character along a curve, holds it at full size and shrinks it
// again along another; the enemies it covers are frozen and thaw `FreezeTime` seconds after
// they leave it. While the button is held a ring shows the field's size.
class FreezeFieldSpell : public OneClickSpell {
public:
    /// Template pieces: the field and the size ring (children of the spell) and the two curves
    /// of the size factor over normalised time.
    void SetTemplate(FreezeFieldControl* freezeField, Engine::GameObject* indicator, Services::FloatCurve growCurve,
                     Services::FloatCurve shrinkCurve);
    FreezeFieldControl* Field() const { return _freezeField.Get(); }
    Engine::GameObject* Indicator() const { return _indicator.Get(); }
    bool IsFieldRunning() const { return static_cast<bool>(_fieldRoutine); }
    float FieldRadius() const { return _fieldRadius; }

    void SpellPointerDown() override;
    void SpellPointerUp() override;
    void ActivateSpell() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct PendingThaw {
        Engine::ObjectRef<Enemies::Enemy> Enemy;
        Engine::RoutineHandle Routine;
    };

    Engine::Routine FieldRoutine();
    Engine::Routine ThawRoutine(Engine::ObjectRef<Enemies::Enemy> enemy);
    void SetFieldWidth(float width);
    void Freeze(Enemies::Enemy& enemy);
    void Unfreeze(Enemies::Enemy& enemy);
    PendingThaw& ThawOf(Enemies::Enemy& enemy);

    Engine::ObjectRef<FreezeFieldControl> _freezeField;
    Engine::ObjectRef<Engine::GameObject> _indicator;
    Services::FloatCurve _growCurve;
    Services::FloatCurve _shrinkCurve;
    float _freezeTime = 0;
    float _growTime = 0;
    float _shrinkTime = 0;
    float _delayTimeInMaxSize = 0;
    float _fieldRadius = 0;
    // The field's width when it is not running.
    static constexpr float START_SCALE = 0;
    Engine::RoutineHandle _fieldRoutine;
    // One record per enemy ever frozen, reused when it is frozen again.
    std::vector<PendingThaw> _pendingThaws;
    Engine::EventHandle _freezeHandle;
    Engine::EventHandle _unfreezeHandle;
};

} // namespace GamePlay::Entities::Character::Spell::FieldsSpell
