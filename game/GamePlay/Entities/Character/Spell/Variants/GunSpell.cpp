/*
 * Fires a fan of projectiles for one paid cast. Start reads the mana cost, cooldown and projectile
 * count, then each release runs ActivateSpell, which pays, works out one turn per projectile and
 * spawns them at the muzzle. The spawner arrives through Inject or Construct and must be there
 * before the first cast for anything to fly.
 */
#include "GamePlay/Entities/Character/Spell/Variants/GunSpell.h"

#include "Audio/EffectSoundConstants.h"
#include "Audio/IAudioManager.h"
#include "GamePlay/Entities/BaseSpawnData.h"
#include "GamePlay/Entities/Character/Projectiles/BaseProjectile.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <glm/trigonometric.hpp>

namespace GamePlay::Entities::Character::Spell::Variants {

using Data::SpellDataType;

namespace {
// Fans are numbered across every gun and battle, so that no two share a number.
std::uint64_t NextVolley() {
    static std::uint64_t last = 0;
    // Incremented before it is returned, so the first fan gets 1 and 0 is not handed out.
    return ++last;
}
} // namespace

void GunSpell::SetPoint(Engine::Transform& point) { _point = &point.Owner(); }

Engine::Transform* GunSpell::Point() const {
    Engine::GameObject* point = _point.Get();
    return point ? &point->GetTransform() : nullptr;
}

void GunSpell::Inject(Engine::Container& container) {
    if (auto* spawner = container.TryResolve<ISpawner<Projectiles::BaseProjectile>>()) Construct(*spawner);
}

void GunSpell::Start() {
    _manaCost = Statistic(SpellDataType::ManaCost);
    _cooldown = Statistic(SpellDataType::Cooldown);
    _count = Statistic(SpellDataType::Count);
    OneClickSpell::Start();
    if (!_spawner) Engine::Log::Error("'" + Owner().Name + "' has no projectile spawner: its casts fire nothing");
}

void GunSpell::ActivateSpell() {
    if (!TryCast()) return;
    if (_audioManager) _audioManager->Play(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::FIRE);
    const int count = static_cast<int>(_count);
    // The angle uses the unrounded count: 3 gives 22.5 degrees, with shots at -11.25, 0 and 11.25.
    CalculateProjectileRotations(count, _count * TOTAL_ANGLE, _rotations);
    Engine::Transform* point = Point();
    if (!_spawner || _rotations.empty()) return;
    const Engine::Transform& muzzle = point ? *point : GetTransform();
    const BaseSpawnData request(Projectiles::ProjectileTypeName(Projectile()), muzzle.LocalPosition);
    const glm::vec3 from = muzzle.Position();
    // Aim comes from the spell's own rotation; the muzzle supplies only the position.
    const glm::quat facing = GetTransform().Rotation();
    const std::uint64_t volley = NextVolley();
    for (const glm::quat& turn : _rotations) {
        // A spawn that yields nothing leaves a gap, and the other projectiles keep their angles.
        if (Projectiles::BaseProjectile* projectile = _spawner->Spawn(request)) {
            projectile->Initialize(from, facing * turn);
            projectile->SetVolley(volley);
        }
    }
}

void GunSpell::CalculateProjectileRotations(int count, float totalAngle, std::vector<glm::quat>& rotations) {
    rotations.clear();
    if (count <= 0) return;
    if (count == 1) {
        // The identity turn, w first. Returning here also keeps count - 1 below from being a zero
        // divisor.
        rotations.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const float step = totalAngle / static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        // Centres the fan on zero: 4 shots over 30 degrees step by 10, giving -15, -5, 5 and 15.
        const float degrees = step * static_cast<float>(i) - totalAngle / 2.0f;
        rotations.push_back(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

} // namespace GamePlay::Entities::Character::Spell::Variants
