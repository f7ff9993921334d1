#pragma once

namespace GamePlay::Entities {

namespace Character {
class ICatchHandler;
}

// One effect of a caught pickup: gives its catcher something.
class ICatcheable {
public:
    virtual ~ICatcheable() = default;
    virtual void Catch(Character::ICatchHandler& catchHandler) = 0;
};

} // namespace GamePlay::Entities
