#pragma once
#include "engine/Json/Json.h"

#include <filesystem>
#include <string>

namespace Content {

// A content file that cannot be read or does not hold what the game needs: the one form in which
// every content reader refuses. The game says so, on one line, and stops; it never runs on what
// a refused file would have given it.
class ContentError : public Engine::JsonError {
public:
    ContentError(std::filesystem::path file, std::string what);

    std::filesystem::path File;
    // Where in the file and what is wrong: "Levels[2]: Rooms: the last room must be the End room".
    std::string What;

    /// "<file>: <key>: <what>", on one line; also what() says it.
    std::string Line() const;
};

} // namespace Content
