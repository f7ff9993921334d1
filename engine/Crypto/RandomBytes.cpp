/*
 * Fills a new buffer from OpenSSL's generator and throws if that fails.
 */
#include "engine/Crypto/RandomBytes.h"

#include <openssl/rand.h>

#include <climits>
#include <stdexcept>

namespace Engine {

Bytes RandomBytes::Generate(std::size_t count) {
    Bytes bytes(count);
    if (count > static_cast<std::size_t>(INT_MAX)) throw std::invalid_argument("Too many random bytes asked for");
    // A count of zero skips the generator and gives an empty vector.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("The secure random generator failed");
    }
    return bytes;
}

} // namespace Engine
