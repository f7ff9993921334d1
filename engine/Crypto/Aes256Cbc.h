#pragma once
#include "engine/Crypto/Bytes.h"

#include <cstddef>

namespace Engine {

// AES-256 in CBC mode with PKCS#7 padding.
//   Bytes iv = RandomBytes::Generate(Aes256Cbc::IV_SIZE);
//   Bytes sealed = Aes256Cbc::Encrypt(key, iv, AsBytes(text));
//   Bytes plain = Aes256Cbc::Decrypt(key, iv, sealed);
// A key of the wrong size is std::invalid_argument; cipher text that does not decrypt (wrong
// key, damaged bytes, bad length or padding) is std::runtime_error.
class Aes256Cbc {
public:
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t IV_SIZE = 16;
    static constexpr std::size_t BLOCK_SIZE = 16;

    // The output is a whole number of blocks, at least one (padding is always added).
    static Bytes Encrypt(ByteView key, ByteView iv, ByteView plain);
    static Bytes Decrypt(ByteView key, ByteView iv, ByteView cipher);
};

} // namespace Engine
