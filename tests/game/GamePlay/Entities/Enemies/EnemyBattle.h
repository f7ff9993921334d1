#pragma once
// The real battle scene with its enemy pools, for tests that spawn enemies by hand through the
// scene's enemy spawner (see TestSupport::BattleDriver).
#include "tests/support/BattleDriver.h"

#include "Content/EnemyContent.h"
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawnData.h"
#include "GamePlay/Entities/IMoveable.h"
#include "GamePlay/ISpawner.h"
#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace EnemyTests {

using GamePlay::Entities::Enemies::Enemy;
using GamePlay::Entities::Enemies::EnemyType;
using GamePlay::Entities::Enemies::Configs::BaseEnemyConfig;

// A heading in degrees, -180 to 180 (0 is +z, 90 is +x).
inline float HeadingOf(const glm::quat& rotation) {
    glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

class EnemyBattle : public ::testing::Test, public TestSupport::BattleDriver {
protected:
    void SetUp() override {
        Open();
        Spawner = &Battle().Resolve<GamePlay::ISpawner<Enemy>>();
    }

    // A config of the type at its defaults, with what `edit` reads from JSON on top; kept alive
    // by the fixture.
    template <typename TConfig = BaseEnemyConfig>
    const TConfig& Config(EnemyType type, const Engine::Json& edit = Engine::Json::object()) {
        std::unique_ptr<BaseEnemyConfig> config = Content::EnemyContent::MakeConfig(type);
        config->Read(edit);
        Configs.push_back(std::move(config));
        return dynamic_cast<const TConfig&>(*Configs.back());
    }

    Enemy* Spawn(const BaseEnemyConfig& config, const glm::vec3& position = {30, 0.5f, 0}) {
        return Spawner->Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData(
            GamePlay::Entities::Enemies::EnemyTypeName(config.Type()), position, &config));
    }
    Enemy* Spawn(EnemyType type, const glm::vec3& position = {30, 0.5f, 0}) { return Spawn(Config(type), position); }

    // Takes the type's free instances but one out of the way (standing, far beyond the corridor),
    // so that the next spawn of that type gets the last free one and, once it went back, gets
    // it again.
    void TakeAllButOne(EnemyType type) {
        const BaseEnemyConfig& config = Config(type);
        for (int i = 1; i < Content::EnemyContent::PoolStartCount(type); ++i) {
            if (Enemy* filler = Spawn(config, {500.0f + 10.0f * float(Fillers++), 0.5f, 0})) filler->ChangeSpeed(0);
        }
    }

    static void ReturnToPool(Enemy& enemy) {
        enemy.Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()->DestroyObject();
    }

    GamePlay::ISpawner<Enemy>* Spawner = nullptr;
    std::vector<std::unique_ptr<BaseEnemyConfig>> Configs;
    int Fillers = 0;
};

} // namespace EnemyTests
