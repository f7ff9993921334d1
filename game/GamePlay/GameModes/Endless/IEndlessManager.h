#pragma once

namespace GamePlay::GameModes::Endless {

/// What the battle HUD reads of the endless runs: the best score of the difficulty chosen for
/// the battle. The endless runs' service implements it.
class IEndlessManager {
public:
    virtual ~IEndlessManager() = default;

    /// The record of the difficulty selected for the battle.
    virtual int CurrentRecordScore() const = 0;
};

} // namespace GamePlay::GameModes::Endless
