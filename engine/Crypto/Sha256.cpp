/*
 * Hashes bytes in one OpenSSL call; a text is first viewed as bytes, so both overloads agree on
 * the same content.
 */
#include "engine/Crypto/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Engine {

Bytes Sha256::Digest(ByteView data) {
    Bytes digest(DIGEST_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != DIGEST_SIZE) {
        throw std::runtime_error("SHA-256 digest failed");
    }
    return digest;
}

Bytes Sha256::Digest(std::string_view text) { return Digest(AsBytes(text)); }

} // namespace Engine
