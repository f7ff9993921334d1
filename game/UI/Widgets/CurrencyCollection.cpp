#include "UI/Widgets/CurrencyCollection.h"

#include "Content/ContentFiles.h"

#include "engine/Core/Log.h"

namespace UI::Widgets {

CurrencyCollection CurrencyCollection::Load(const std::filesystem::path& file) {
    CurrencyCollection collection;
    try {
        Engine::Json json = Content::ContentFiles::ReadJson(file);
        for (const auto& [name, sprite] : json.at("CurrencySprites").items()) {
            if (auto type = Engine::EnumFromName<Services::Currency::CurrencyType>(name)) {
                collection.CurrencySprites[*type] = sprite.get<std::string>();
            }
        }
    } catch (const std::exception& error) {
        Engine::Log::Error("Currency collection " + file.string() + " cannot be read: " + error.what());
    }
    return collection;
}

} // namespace UI::Widgets
