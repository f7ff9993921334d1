#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Content {

// The game's content is its own: before a window opens, every file of the content folder is read
// once by the reader the game uses for it and checked for what the game needs from it (types,
// required members, ranges, references from one file to another). The program refuses to start
// on the first fault rather than run half built.
class ContentCheck {
public:
    struct Fault {
        std::filesystem::path File;
        // Where in the file and what is wrong: "Levels[2]: Rooms: the last room must be the End room".
        std::string What;

        // "<file>: <key>: <what>", on one line.
        std::string Line() const;
    };

    /// Reads and checks every content file of `folder`, in a fixed order; the first fault, if any.
    static std::optional<Fault> Run(const std::filesystem::path& folder);
};

} // namespace Content
