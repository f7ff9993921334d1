#pragma once
#include "GamePlay/Entities/Enemies/Configs/EnemyInfo.h"
#include "Services/TypeValueDataService.h"

#include <string>
#include <utility>
#include <vector>

namespace GamePlay::Entities::Enemies::Configs {

// The bestiary's groups of entries, each a group name with its entries in order.
class EnemyUICollection {
public:
    using Group = Services::TypeValueDataService<std::string, std::vector<EnemyInfo>>;

    EnemyUICollection() = default;
    explicit EnemyUICollection(std::vector<Group> enemies) : _enemies(std::move(enemies)) {}

    const std::vector<Group>& Enemies() const { return _enemies; }

private:
    std::vector<Group> _enemies;
};

} // namespace GamePlay::Entities::Enemies::Configs
