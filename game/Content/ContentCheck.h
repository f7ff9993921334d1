#pragma once
#include "Content/ContentError.h"

#include <filesystem>
#include <optional>

namespace Content {

// The game's content is its own: before a window opens, every file of the content folder is read
// once by the reader the game uses for it (ContentFiles::Read) and checked for what the game
// needs from it (types, required members, ranges, references from one file to another). The
// program refuses to start on the first fault rather than run half built.
class ContentCheck {
public:
    // A fault is the refusal of the file's reader: "<file>: <key>: <what>".
    using Fault = ContentError;

    /// Reads and checks every content file of `folder`, in a fixed order; the first fault, if any.
    static std::optional<Fault> Run(const std::filesystem::path& folder);
};

} // namespace Content
