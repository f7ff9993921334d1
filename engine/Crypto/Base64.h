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
    static std::string Encode(ByteView bytes);
    static Bytes Decode(std::string_view text);
};

} // namespace Engine
