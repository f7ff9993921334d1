#pragma once
#include <filesystem>

namespace Engine {
class LocalizationSystem;
}

namespace Content {

// The string tables, read as every other content file is: a table that is not JSON, an entry the
// tables' reader would skip, or a locale without one of the tables refuses the whole folder.
class LocalizationContent {
public:
    /// Loads the tables of `folder` into `tables`.
    /// @warning Throws ContentError naming the file (the folder, for a fault the tables' reader
    /// reports) and what is wrong; `tables` may then hold part of the folder and must not be used.
    static void Load(Engine::LocalizationSystem& tables, const std::filesystem::path& folder);
};

} // namespace Content
