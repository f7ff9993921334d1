#pragma once
#include "engine/Container/Factory.h"

#include <string>

namespace Services::Factory {

// The factories of one kind of object, by pool key.
template <typename T>
class IFactoryProvider {
public:
    virtual ~IFactoryProvider() = default;
    // Throws std::out_of_range for a key that was never registered.
    virtual Engine::IFactory<T>& Provide(const std::string& key) = 0;
};

} // namespace Services::Factory
