#pragma once
// A crowd for the battle benchmarks: every shipped enemy type in turn, made at half the default
// size so that a thousand fit in two rooms without filling them, spawned through the battle's
// own enemy spawner on a grid over a stretch of the corridor.
#include "Content/ContentFiles.h"
#include "Content/EnemyContent.h"
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawnData.h"
#include "GamePlay/ISpawner.h"

#include "engine/Container/Container.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace BenchSupport {

class EnemyCrowd {
public:
    static constexpr int SIZE = 14;
    // The corridor's floor across: z from -6.5 to 6.5.
    static constexpr float NEAR_Z = -6.5f;
    static constexpr float DEPTH = 13.0f;

    /// Spawns `count` enemies over x from `fromX` to `toX`; false when the spawner gives none.
    bool Spawn(Engine::Container& battle, int count, float fromX, float toX) {
        if (_configs.empty()) ReadConfigs();
        auto& spawner = battle.Resolve<GamePlay::ISpawner<GamePlay::Entities::Enemies::Enemy>>();
        const float width = toX - fromX;
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * width / DEPTH))));
        const int rows = (count + columns - 1) / columns;
        for (int i = 0; i < count; ++i) {
            const auto& config = *_configs[static_cast<size_t>(i) % _configs.size()];
            glm::vec3 point{fromX + width * (static_cast<float>(i % columns) + 0.5f) / static_cast<float>(columns), 0.5f,
                            NEAR_Z + DEPTH * (static_cast<float>(i / columns) + 0.5f) / static_cast<float>(rows)};
            auto* enemy = spawner.Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData(
                GamePlay::Entities::Enemies::EnemyTypeName(config.Type()), point, &config));
            if (!enemy) return false;
            Enemies.push_back(enemy);
        }
        return true;
    }

    /// How many of the crowd are out of their pools now.
    long Active() const {
        long active = 0;
        for (auto* enemy : Enemies) active += enemy->Owner().ActiveInHierarchy();
        return active;
    }

    std::vector<GamePlay::Entities::Enemies::Enemy*> Enemies;

private:
    void ReadConfigs() {
        const Engine::Json shipped = Content::ContentFiles::ReadJson(Content::ContentFiles::Path(Content::EnemyContent::ENEMIES_FILE));
        for (Engine::Json entry : shipped.at("Enemies")) {
            auto type = GamePlay::Entities::Enemies::EnemyTypeFromName(entry.at("Type").get<std::string>());
            if (!type) continue;
            entry["Size"] = SIZE;
            _configs.push_back(Content::EnemyContent::MakeConfig(*type));
            _configs.back()->Read(entry);
        }
    }

    std::vector<std::unique_ptr<GamePlay::Entities::Enemies::Configs::BaseEnemyConfig>> _configs;
};

} // namespace BenchSupport
