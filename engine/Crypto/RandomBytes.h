#pragma once
#include "engine/Crypto/Bytes.h"

#include <cstddef>

namespace Engine {

// Bytes from the system's cryptographically secure generator: for keys, vectors and ids,
// never for gameplay (that is `Random`).
class RandomBytes {
public:
    /// `count` fresh random bytes.
    /// @warning Throws std::runtime_error when the generator cannot serve.
    static Bytes Generate(std::size_t count);
};

} // namespace Engine
