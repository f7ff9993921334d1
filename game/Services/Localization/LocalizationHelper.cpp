/*
 * Swaps the arguments on the way: callers give the entry first, SetEntry takes the table first,
 * and two strings in the wrong order would still compile.
 */
#include "Services/Localization/LocalizationHelper.h"

#include "engine/Localization/LocalizedText.h"

namespace Services::Localization {

void LocalizationHelper::SetLocalizedText(Engine::LocalizedText& component, const std::string& entry,
                                          const std::string& table) {
    component.SetEntry(table, entry);
}

} // namespace Services::Localization
