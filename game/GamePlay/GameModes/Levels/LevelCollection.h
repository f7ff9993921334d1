#pragma once
#include "GamePlay/GameModes/Levels/LevelConfig.h"

#include "engine/Json/Json.h"

#include <filesystem>
#include <vector>

namespace GamePlay::GameModes::Levels {

// The campaign: the levels in order (entry i is level i + 1) and the rules shared by all of
// them. Read from content/config/levels.json.
class LevelCollection {
public:
    static constexpr const char* CONTENT_FILE = "config/levels.json";

    std::vector<LevelConfig> Levels;
    // Opened at every start.
    std::vector<int> DefaultOpenedLevels{1};
    int DefaultSelectedLevel = 1;
    // The most stars one level pays.
    int MaxStarsByLevel = 3;
    // A lost level pays its rewards divided by this, times the share of the way made.
    int LoseLevelDivisor = 0;

    // Level `selectedLevelForGame` (1-based). Throws std::out_of_range outside the catalogue.
    const LevelConfig& GetCurrentLevelConfig(int selectedLevelForGame) const;

    // Throws Engine::JsonError when the data does not fit: an unknown room type, enemy list of a
    // room that is not dangerous, a reward in an unknown currency.
    static LevelCollection Parse(const Engine::Json& json);
    // What a playable campaign needs beyond what Parse reads: levels, each from its Start room to
    // its End room, default levels that exist, one star time per star, no negative reward or
    // divisor. Throws Engine::JsonError naming the member that does not fit.
    void Check() const;
    // The content file; one that cannot be read logs an error and gives an empty campaign.
    static LevelCollection Load(const std::filesystem::path& file);
    static LevelCollection Load();
};

} // namespace GamePlay::GameModes::Levels
