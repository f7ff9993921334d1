#pragma once

namespace GamePlay::Entities {

// What an obstacle calls on the body it touches.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Damage(int value) = 0;
};

} // namespace GamePlay::Entities
