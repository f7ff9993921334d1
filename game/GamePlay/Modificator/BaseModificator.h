#pragma once

namespace GamePlay::Modificator {

// One kind of timed effect on one owner. Sources never change a statistic themselves: they add
// impacts to the effect and withdraw them later, and the effect decides what is applied.
class BaseModificator {
public:
    virtual ~BaseModificator() = default;

    // The value applied now; 0 while nothing is applied.
    float ModificationValue() const { return _modificationValue; }
    // Ends whatever the effect runs in the background, leaving the owner as it is at that
    // moment; the owner calls it when it is destroyed.
    virtual void Stop() {}

protected:
    float _modificationValue = 0;
};

} // namespace GamePlay::Modificator
