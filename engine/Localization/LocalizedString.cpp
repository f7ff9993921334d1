/*
 * Resolves a table entry through whichever localization system is in use at the time of the call.
 */
#include "engine/Localization/LocalizedString.h"

#include "engine/Core/Log.h"
#include "engine/Localization/LocalizationSystem.h"

namespace Engine {

std::string LocalizedString::GetLocalizedString() const {
    if (LocalizationSystem* system = LocalizationSystem::Current()) return system->GetLocalizedString(Table, Entry, Variables);
    // Shared by all instances, so only the first such call logs.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("Localization: no localization system exists; texts show their keys");
    }
    return Entry;
}

} // namespace Engine
