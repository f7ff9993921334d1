#pragma once
#include "GamePlay/Entities/BaseObstacle.h"

#include "engine/Core/Event.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace GamePlay::Entities {
class IMoveable;
}

namespace GamePlay::Entities::Enemies {

namespace Configs {
class BaseEnemyConfig;
}

// A pooled moving obstacle. Every spawn hands it a config, a place and a heading; its mover (an
// `IMoveable` on its own object) carries it, and the subclass of its type hands the config to
// the component that gives the type its behaviour. Its animation runs faster the faster it goes.
class Enemy : public BaseObstacle {
public:
    static constexpr const char* IS_FROZEN = "IsFrozen";
    // At or below this speed the enemy's animation stands still.
    static constexpr float MIN_ANIMATED_SPEED = 0.001f;
    static constexpr float MIN_ANIMATION_SPEED = 0.5f;
    static constexpr float ANIMATION_SPEED_SPAN = 2.0f;
    // How long `ChangeSpeed` takes to reach its speed, seconds.
    static constexpr float CHANGE_SPEED_DURATION = 0.01f;

    Enemy();

    /// The set-up of one spawn: the effect registry and size start afresh, the enemy stands at
    /// `position` (world) with its mover holding `lookRotation` and the config's speed, takes the
    /// config's size, and its mover starts fresh, as a new enemy would.
    /// @warning `config` must outlive the enemy's spawn: the enemy keeps a reference to it.
    virtual void Initialize(const Configs::BaseEnemyConfig& config, const glm::vec3& position,
                            const glm::quat& lookRotation);

    /// Tweens the mover to `speed` at once (in CHANGE_SPEED_DURATION).
    void ChangeSpeed(float speed);
    /// Freezes or releases the mover and shows it through the animator's "IsFrozen".
    void ChaneFreezeState(bool isFrozen);

    /// The mover found at the last spawn; null before the first or when the enemy has none.
    IMoveable* Move() const { return _move; }
    /// The config of the current spawn; null before the first.
    const Configs::BaseEnemyConfig* BaseEnemyConfig() const { return _baseEnemyConfig; }

    /// Sets the animator's speed from a movement speed: 0 when (nearly) standing, else between
    /// 0.5 and 2.5, faster for a quick or a small enemy. Nothing without an animator.
    void ChangeMovingAnimationSpeed(float speed);
    /// The animator speed that movement speed `speed` gives an enemy of local scale `scale`.
    static float AnimationSpeedFor(float speed, float scale);

protected:
    void OnDestroy() override;

private:
    void SubscribeSpeed();

    IMoveable* _move = nullptr;
    const int _isFrozen;
    const Configs::BaseEnemyConfig* _baseEnemyConfig = nullptr;
    // The one subscription of this instance to its mover's speed changes.
    IMoveable* _speedSource = nullptr;
    Engine::EventHandle _speedHandle;
};

} // namespace GamePlay::Entities::Enemies
