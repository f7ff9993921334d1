#pragma once
#include "GamePlay/GameModes/Endless/EndlessConfig.h"

#include "engine/Json/Json.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace GamePlay::Entities::Enemies::Configs {
class BaseEnemyConfig;
}

namespace GamePlay::GameModes::Endless {

// The endless runs as content: one configuration per difficulty and the daily allowance of
// stars. Read from content/config/endless.json.
class EndlessCollection {
public:
    static constexpr const char* CONTENT_FILE = "config/endless.json";

    std::vector<EndlessConfig> EndlessConfigs;
    // The allowance after each daily refill and on the first start.
    int MaxStarsByDay = 0;

    /// The first config of that difficulty, or null.
    const EndlessConfig* GetEndlessConfigByType(GameDifficultyType type) const;

    /// The enemy configurations that variants name, by their "Name".
    using EnemyCatalogue = std::vector<std::unique_ptr<Entities::Enemies::Configs::BaseEnemyConfig>>;

    /// Variants name their enemies by config name; each is resolved in `enemies`, and the
    /// variants point into it, so the catalogue must outlive the collection.
    /// @warning Throws Engine::JsonError naming the config and the member when the data does not
    /// fit: an unknown difficulty or currency, an enemy name the catalogue lacks, a pair that is
    /// not two numbers.
    static EndlessCollection Parse(const Engine::Json& json, const EnemyCatalogue& enemies);
    /// What runs need beyond what Parse reads: one config per difficulty, positive score units
    /// and variant costs, variant counts of at least 1, star ranges that are not reversed, no
    /// negative allowance, scale or amount.
    /// @warning Throws Engine::JsonError naming the member that does not fit.
    void Check() const;
    /// The content file over that catalogue, parsed and checked.
    /// @warning Throws Content::ContentError naming the file and the key.
    static EndlessCollection Load(const std::filesystem::path& file, const EnemyCatalogue& enemies);
    /// The shipped endless runs over the shipped enemy configurations.
    /// @warning Throws Content::ContentError as the other Load does.
    static EndlessCollection Load();
};

} // namespace GamePlay::GameModes::Endless
