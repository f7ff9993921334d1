#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Core/Log.h"
#include "engine/Json/Json.h"

#include <fstream>

namespace UI::Widgets {

CurrencyCollection CurrencyCollection::Load(const std::string& path) {
    CurrencyCollection collection;
    std::ifstream file(path);
    if (!file) {
        Engine::Log::Error("Currency collection not found at " + path);
        return collection;
    }
    try {
        Engine::Json json = Engine::Json::parse(file);
        for (const auto& [name, sprite] : json.at("CurrencySprites").items()) {
            if (auto type = Engine::EnumFromName<Services::Currency::CurrencyType>(name)) {
                collection.CurrencySprites[*type] = sprite.get<std::string>();
            }
        }
    } catch (const std::exception& error) {
        Engine::Log::Error("Currency collection at " + path + " is unreadable: " + error.what());
    }
    return collection;
}

} // namespace UI::Widgets
