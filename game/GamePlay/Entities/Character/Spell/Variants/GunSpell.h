#pragma once
#include "GamePlay/Entities/Character/Projectiles/ProjectileType.h"
#include "GamePlay/Entities/Character/Spell/OneClickSpell.h"
#include "GamePlay/ISpawner.h"

#include "engine/Core/Object.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Engine {
class Transform;
}
namespace GamePlay::Entities::Character::Projectiles {
class BaseProjectile;
}

namespace GamePlay::Entities::Character::Spell::Variants {

// A gun: its release fires a fan of `Count` projectiles from the muzzle, all in one frame, the
// fan widening by `TOTAL_ANGLE` degrees per projectile.
class GunSpell : public OneClickSpell {
public:
    static constexpr float TOTAL_ANGLE = 7.5f;

    /// Template piece: the muzzle, a child of the spell.
    void SetPoint(Engine::Transform& point);
    Engine::Transform* Point() const;
    float Count() const { return _count; }

    void Inject(Engine::Container& container) override;
    void Construct(ISpawner<Projectiles::BaseProjectile>& spawner) { _spawner = &spawner; }

    void SpellPointerDown() override {}
    /// Fires, when the spell is ready and the mana pays.
    void SpellPointerUp() override { ActivateSpell(); }
    void ActivateSpell() override;

    /// The fan's turns about the up axis into `rotations`: none for a count of 0 or less,
    /// straight ahead for 1, else from -totalAngle / 2 to +totalAngle / 2 degrees in equal steps.
    static void CalculateProjectileRotations(int count, float totalAngle, std::vector<glm::quat>& rotations);

protected:
    void Start() override;
    /// What this gun fires.
    virtual Projectiles::ProjectileType Projectile() const = 0;

private:
    Engine::ObjectRef<Engine::GameObject> _point;
    ISpawner<Projectiles::BaseProjectile>* _spawner = nullptr;
    float _count = 0;
    // Kept between casts, so that a fan allocates nothing once the first has been fired.
    std::vector<glm::quat> _rotations;
};

} // namespace GamePlay::Entities::Character::Spell::Variants
