#include "engine/Json/JsonText.h"

namespace Engine {

std::string JsonText::Dump(const Json& json) {
    return json.dump(INDENT, ' ', false, Json::error_handler_t::replace);
}

std::string JsonText::DumpCompact(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json JsonText::Parse(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        throw JsonError(std::string("Not JSON: ") + error.what());
    }
}

} // namespace Engine
