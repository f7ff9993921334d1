/*
 * Turns a path into parsed JSON, refusing an unopened, blank or malformed file as a ContentError,
 * and holds the one folder that relative paths are joined to.
 */
#include "Content/ContentFiles.h"
#include "BuildPaths.h"

#include "engine/Json/JsonText.h"

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace Content {

namespace {
// Kept inside a function so that it exists at its first use, even during static initialisation.
std::filesystem::path& CurrentFolder() {
    static std::filesystem::path folder = SPELLWAY_CONTENT_DIR;
    return folder;
}
} // namespace

const std::filesystem::path& ContentFiles::Folder() { return CurrentFolder(); }

void ContentFiles::SetFolder(std::filesystem::path folder) { CurrentFolder() = std::move(folder); }

std::filesystem::path ContentFiles::Path(std::string_view relative) { return Folder() / relative; }

Engine::Json ContentFiles::ReadJson(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw ContentError(file, "cannot open the file");
    std::ostringstream text;
    text << stream.rdbuf();
    // Spaces, tabs and line breaks alone count as empty too.
    if (text.str().find_first_not_of(" \t\r\n") == std::string::npos) throw ContentError(file, "the file is empty");
    try {
        return Engine::JsonText::Parse(text.str());
    } catch (const Engine::JsonError& error) {
        throw ContentError(file, error.what());
    }
}

} // namespace Content
