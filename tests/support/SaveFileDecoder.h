#pragma once
// Reads a save file back without the game's own code: OpenSSL directly, following the file
// format step by step, so that tests of a record's stored form do not lean on the reader they test.
#include <string>

namespace TestSupport {

// The JSON text of a save file written on device `deviceId` under storage key `key`.
// (OpenSSL stays in the source: its `UI` type would clash with the game's namespace.)
// Throws std::runtime_error when the text is not Base64, too short, or does not decrypt.
std::string DecryptIndependently(const std::string& fileText, const std::string& deviceId, const std::string& key);

} // namespace TestSupport
