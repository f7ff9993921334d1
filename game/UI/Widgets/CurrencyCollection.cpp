/*
 * Reads the currency icons from JSON and returns them only when the set is complete. Unknown names
 * are refused while reading, and the finished map is then held against the full currency list, so
 * a caller gets an icon for every currency or an exception.
 */
#include "UI/Widgets/CurrencyCollection.h"

#include "Content/ContentFiles.h"

#include "engine/Json/JsonFields.h"

namespace UI::Widgets {

using Services::Currency::CurrencyType;

CurrencyCollection CurrencyCollection::Parse(const Engine::Json& json) {
    CurrencyCollection collection;
    const Engine::Json& sprites = Engine::JsonFields::Required(json, "CurrencySprites");
    if (!sprites.is_object()) throw Engine::JsonError("CurrencySprites: expected an object of currency names");
    for (auto entry = sprites.begin(); entry != sprites.end(); ++entry) {
        auto type = Engine::EnumFromName<CurrencyType>(entry.key());
        if (!type) throw Engine::JsonError("CurrencySprites: " + entry.key() + " is not a currency");
        // The currency's name goes along so that a value of the wrong kind can be reported under
        // its own key.
        Engine::JsonFields::Within("CurrencySprites: " + entry.key(),
                                   [&] { Engine::FromJson(entry.value(), collection.CurrencySprites[*type]); });
    }
    // The loop above sees only the names that are present, so a currency left out of the file is
    // found here.
    for (CurrencyType type : Services::Currency::ALL_CURRENCY_TYPES) {
        if (!collection.CurrencySprites.contains(type)) {
            throw Engine::JsonError("CurrencySprites: " + Services::Currency::CurrencyTypeName(type) + ": missing");
        }
    }
    return collection;
}

CurrencyCollection CurrencyCollection::Load(const std::filesystem::path& file) {
    return Content::ContentFiles::Read(file, Parse);
}

} // namespace UI::Widgets
