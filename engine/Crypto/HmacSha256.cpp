/*
 * Computes a keyed digest with OpenSSL's one-call MAC function and turns a failure into an
 * exception.
 */
#include "engine/Crypto/HmacSha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Engine {

Bytes HmacSha256::Compute(ByteView key, ByteView data) {
    // OpenSSL wants a real pointer even for an empty key or message.
    static const std::uint8_t EMPTY = 0;
    Bytes mac(MAC_SIZE);
    std::size_t length = 0;
    const unsigned char* result = EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr,
                                            key.empty() ? &EMPTY : key.data(), key.size(),
                                            data.empty() ? &EMPTY : data.data(), data.size(),
                                            mac.data(), mac.size(), &length);
    // The length is checked as well as the result, so a caller gets exactly 32 bytes or an
    // exception, never a partly filled digest.
    if (result == nullptr || length != MAC_SIZE) throw std::runtime_error("HMAC-SHA-256 failed");
    return mac;
}

} // namespace Engine
