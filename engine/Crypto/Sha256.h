#pragma once
#include "engine/Crypto/Bytes.h"

#include <cstddef>
#include <string_view>

namespace Engine {

// SHA-256 digests.
//   Bytes key = Sha256::Digest("some text");   // 32 bytes
class Sha256 {
public:
    /// Bytes of a digest.
    static constexpr std::size_t DIGEST_SIZE = 32;

    /// The digest of `data`.
    static Bytes Digest(ByteView data);
    /// The digest of the text's bytes as they are (UTF-8 in, no terminator).
    static Bytes Digest(std::string_view text);
};

} // namespace Engine
