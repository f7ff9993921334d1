#pragma once

namespace GamePlay::Entities {

// Gives lives back. Nothing in the game heals yet; the character and its lives take it.
class IHealeable {
public:
    virtual ~IHealeable() = default;
    virtual void Heal(int value) = 0;
};

} // namespace GamePlay::Entities
