#pragma once
#include <vector>

namespace GamePlay::GameModes::Levels {

/// What the battle's windows read of the campaign: how many levels there are, which one is
/// being played, its star times and its best star count, and the choice of the next one. The
/// campaign's levels service implements it.
class ILevelsManager {
public:
    virtual ~ILevelsManager() = default;

    /// The number of levels of the catalogue (one progress entry each).
    virtual int LevelsCount() const = 0;
    /// The level chosen for the battle, counted from 1.
    virtual int SelectedLevelForGame() const = 0;
    /// Chooses the level of the next battle, counted from 1.
    virtual void SelectLevel(int level) = 0;
    /// The selected level's star times in seconds, in the catalogue's order.
    /// @warning The selected level must be in the catalogue.
    virtual std::vector<float> CurrentLevelTimeForStar() const = 0;
    /// The best number of star times the player has beaten on the selected level.
    /// @warning The selected level must be in the catalogue.
    virtual int CurrentLevelStarCount() const = 0;
};

} // namespace GamePlay::GameModes::Levels
