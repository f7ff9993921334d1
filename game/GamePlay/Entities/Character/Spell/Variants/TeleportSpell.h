#pragma once
#include "GamePlay/Entities/Character/Spell/OneClickSpell.h"

#include "engine/Core/Object.h"

#include <cstdint>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace GamePlay::Entities::Character::Spell::Variants {

// Jumps the character forward. While the button is held a marker shows where it would land;
// the release jumps there, stopping short of whatever blocks the way.
class TeleportSpell : public OneClickSpell {
public:
    static constexpr float AIM_PERIOD = 0.1f;
    // How far short of a blocker the jump ends.
    static constexpr float BLOCK_GAP = 0.1f;

    /// Template pieces: the landing marker (a child of the spell) and what stops a jump.
    void SetTemplate(Engine::GameObject* indicator, std::uint32_t blockLayerMask) {
        _indicator = indicator;
        _blockLayerMask = blockLayerMask;
    }
    Engine::GameObject* Indicator() const { return _indicator.Get(); }
    float TeleportationLength() const { return _teleportationLength; }

    /// Shows the marker and keeps it where the character would land.
    void SpellPointerDown() override;
    /// Hides the marker and jumps, when the spell is ready and the mana pays.
    void SpellPointerUp() override;
    void ActivateSpell() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine AimingRoutine();
    // Puts `target` where a jump from the character along `target`'s facing ends.
    void Land(Engine::Transform& target) const;
    void StopAiming();

    Engine::ObjectRef<Engine::GameObject> _indicator;
    std::uint32_t _blockLayerMask = 0;
    float _teleportationLength = 0;
    Engine::RoutineHandle _aimingRoutine;
};

} // namespace GamePlay::Entities::Character::Spell::Variants
