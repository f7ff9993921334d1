#pragma once

namespace Services::Sequence {

// The only way gameplay is paused and resumed.
class IGameplaySequence {
public:
    virtual ~IGameplaySequence() = default;
    virtual void StartGame() = 0;
    virtual void StopGame() = 0;
};

} // namespace Services::Sequence
