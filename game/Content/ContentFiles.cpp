#include "Content/ContentFiles.h"
#include "BuildPaths.h"

#include "engine/Json/JsonText.h"

#include <fstream>
#include <sstream>

namespace Content {

std::filesystem::path ContentFiles::Path(std::string_view relative) {
    return std::filesystem::path(SPELLWAY_CONTENT_DIR) / relative;
}

Engine::Json ContentFiles::ReadJson(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw Engine::JsonError("cannot open the file");
    std::ostringstream text;
    text << stream.rdbuf();
    return Engine::JsonText::Parse(text.str());
}

} // namespace Content
