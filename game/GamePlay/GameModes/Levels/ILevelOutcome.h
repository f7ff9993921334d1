#pragma once

namespace GamePlay::Rewards {
class RewardResult;
}

namespace GamePlay::GameModes::Levels {

// What the end of a campaign battle tells the levels service, and what it reads back.
class ILevelOutcome {
public:
    virtual ~ILevelOutcome() = default;
    /// A win of the selected level in `time` seconds.
    virtual void CompleteLevel(float time) = 0;
    /// A loss of the selected level with `currentRecordProgress` (0 to 1) of the way made.
    virtual void CharacterDie(float currentRecordProgress) = 0;
    /// The totals of the last win or loss, or null before the first.
    virtual const Rewards::RewardResult* RewardResult() const = 0;
};

} // namespace GamePlay::GameModes::Levels
