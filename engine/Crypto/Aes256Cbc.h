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
    /// Bytes of a key.
    static constexpr std::size_t KEY_SIZE = 32;
    /// Bytes of an initialisation vector.
    static constexpr std::size_t IV_SIZE = 16;
    /// Bytes of a cipher block.
    static constexpr std::size_t BLOCK_SIZE = 16;

    /// `plain` sealed with `key` from `iv`: a whole number of blocks, at least one (padding is
    /// always added).
    /// @warning Throws std::invalid_argument for a key or vector of the wrong size. Never seal two
    /// texts with one key and one vector: take a fresh vector from RandomBytes each time.
    static Bytes Encrypt(ByteView key, ByteView iv, ByteView plain);
    /// The plain text back.
    /// @warning Throws std::invalid_argument for a key or vector of the wrong size, and
    /// std::runtime_error for cipher text that does not decrypt. A wrong key is caught only by
    /// the padding check (about one time in 256 it passes and gives garbage): check what comes out.
    static Bytes Decrypt(ByteView key, ByteView iv, ByteView cipher);
};

} // namespace Engine
