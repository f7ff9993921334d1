#pragma once
#include "engine/Core/Object.h"
#include "engine/Scene/Component.h"

#include <vector>

namespace Engine {
class Transform;
}
namespace GamePlay::Entities::Enemies {
class Enemy;
}
namespace GamePlay::Entities::Traps {
class BaseTrap;
}
namespace Services::Coroutines {
class ICoroutineServices;
}

namespace GamePlay::GameModes::Tutorial {

class TriggerNotificator;

// The first run's scene object: its trigger zones (in the order the in-battle tutorial maps to its
// steps), its traps and the start points of the enemies it stops and releases.
//
// It works on the enemies of the one hand-out it was given: an enemy that has since gone back to
// its pool, or has come out again somewhere else, is left alone, and enemies that the room spawns
// later are not its own.
class TutorialControl : public Engine::Component {
public:
    static constexpr float ENEMY_ACTIVE_SPEED = 10.0f;
    static constexpr float ENEMY_INACTIVE_SPEED = 0.0f;

    /// Template data: the zones in step order, the traps, and one start point per enemy.
    void SetTemplate(std::vector<TriggerNotificator*> zones, std::vector<Entities::Traps::BaseTrap*> traps,
                     std::vector<Engine::Transform*> startEnemiesPoints);

    /// The traps take the routine runner; `enemies` (copied) become its own, back on their start
    /// points and stopped. Enemies beyond the start points are left where they are, with a log line.
    void Initialize(Services::Coroutines::ICoroutineServices& coroutineServices,
                    const std::vector<Entities::Enemies::Enemy*>& enemies);
    /// Every zone reports its next entry again; the enemies go back to their start points and stop.
    void Reinitialize();
    /// Enemy i takes the place and heading of start point i.
    void ResetEnemies();
    /// Its enemies move at ENEMY_ACTIVE_SPEED.
    void ActivateEnemies();
    /// Its enemies stand (ENEMY_INACTIVE_SPEED).
    void DeactivateEnemies();

    /// The trigger zones, in step order.
    const std::vector<TriggerNotificator*>& TriggerNotificators() const { return _triggerNotificator; }
    const std::vector<Engine::Transform*>& StartEnemiesPoints() const { return _startEnemiesPoints; }
    /// Its enemies that are still out in the hand-out it was given, in the order given.
    std::vector<Entities::Enemies::Enemy*> Enemies() const;

private:
    // One enemy of the hand-out, and which hand-out of its pooled instance that was.
    struct OwnEnemy {
        Engine::ObjectRef<Entities::Enemies::Enemy> Enemy;
        unsigned HandOut = 0;
    };
    // The enemy when it is still out in that hand-out.
    static Entities::Enemies::Enemy* StillOwn(const OwnEnemy& own);
    void ChangeSpeed(float speed);

    std::vector<TriggerNotificator*> _triggerNotificator;
    std::vector<Entities::Traps::BaseTrap*> _baseTraps;
    std::vector<Engine::Transform*> _startEnemiesPoints;
    std::vector<OwnEnemy> _enemies;
};

} // namespace GamePlay::GameModes::Tutorial
