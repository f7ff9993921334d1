#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

/// The JSON value of saved records and data files: members keep the order they were written
/// in, and numbers with a fraction are single precision, so that 0.7f is written as "0.7".
/// @warning Members are kept in order, not hashed: finding a member by name walks the object.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

/// JSON text that cannot be read, or a value that does not fit the type it is read into.
class JsonError : public std::runtime_error {
public:
    /// Made with a message saying what is wrong and where, as std::runtime_error is.
    using std::runtime_error::runtime_error;
};

} // namespace Engine
