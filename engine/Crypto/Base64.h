#pragma once
#include "engine/Crypto/Bytes.h"

#include <string>
#include <string_view>

namespace Engine {

// Standard Base64 (A-Z a-z 0-9 + /) with '=' padding and no line breaks.
//   std::string text = Base64::Encode(bytes);
//   Bytes back = Base64::Decode(text);
// Decoding is strict: anything but whole padded groups of the standard alphabet (whitespace,
// line breaks, missing padding, stray characters) throws std::runtime_error.
class Base64 {
public:
    /// The text of `bytes`: four characters for every three bytes, the last group padded.
    static std::string Encode(ByteView bytes);
    /// The bytes back; the empty text gives no bytes.
    /// @warning Throws std::runtime_error for anything but what Encode gives (see above).
    static Bytes Decode(std::string_view text);
};

} // namespace Engine
