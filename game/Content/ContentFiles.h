#pragma once
#include "Content/ContentError.h"

#include "engine/Json/Json.h"

#include <exception>
#include <filesystem>
#include <string_view>
#include <utility>

namespace Content {

// Where the game's data files are, and the one way one is read: every reader of content goes
// through Read, so that every file fails alike, as a ContentError that names the file and the key.
struct ContentFiles {
    // The content folder: the build's own unless another was set.
    static const std::filesystem::path& Folder();
    // Reads the content from `folder` from now on (a damaged copy, in a test). Set before
    // anything is read: catalogues read on first use keep what they read.
    static void SetFolder(std::filesystem::path folder);
    // A file of the content folder, e.g. "ui/windows.json".
    static std::filesystem::path Path(std::string_view relative);
    // The whole file as JSON.
    // @warning Throws ContentError when it cannot be opened, is empty or is not JSON.
    static Engine::Json ReadJson(const std::filesystem::path& file);

    // Reads the file and hands its JSON to `parse`, which returns what it made of it and refuses
    // with an Engine::JsonError saying where in the file and what is wrong ("Levels[2]: Rooms: ...").
    // @warning Throws ContentError naming the file for whatever `parse` refuses (and for a file
    // that cannot be read); there is no fallback to defaults.
    template <typename Parse>
    static auto Read(const std::filesystem::path& file, Parse&& parse) {
        const Engine::Json json = ReadJson(file);
        try {
            return std::forward<Parse>(parse)(json);
        } catch (const ContentError&) {
            // A file read on the way names itself.
            throw;
        } catch (const std::exception& error) {
            throw ContentError(file, error.what());
        }
    }
};

} // namespace Content
