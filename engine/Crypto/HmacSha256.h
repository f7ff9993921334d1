#pragma once
#include "engine/Crypto/Bytes.h"

#include <cstddef>
#include <string_view>

namespace Engine {

// HMAC with SHA-256: a keyed digest, the same for the same key and data, and unguessable
// without the key.
//   Bytes mac = HmacSha256::Compute(AsBytes("key"), AsBytes("data"));   // 32 bytes
class HmacSha256 {
public:
    /// Bytes of a digest.
    static constexpr std::size_t MAC_SIZE = 32;

    /// The digest of `data` keyed by `key` (either may be empty).
    static Bytes Compute(ByteView key, ByteView data);
};

} // namespace Engine
