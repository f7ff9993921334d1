#pragma once

namespace GamePlay::GameModes::Levels {

// The campaign corridor's best progress of this run, read when the level is lost.
class ILevelProgressRecord {
public:
    virtual ~ILevelProgressRecord() = default;
    /// The best share of the way to the end room, 0 to 1.
    virtual float GetCurrentProgressRecord() const = 0;
};

} // namespace GamePlay::GameModes::Levels
