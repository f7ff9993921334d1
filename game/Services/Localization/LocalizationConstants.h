/*
 * Gathers the string-table keys in one place, so that code refers to a constant and a misspelt
 * name fails to compile. The values must match the keys in the content: changing one here without
 * renaming its entry breaks the lookup.
 */
#pragma once

namespace Services::Localization {

// Entry keys that code uses; the texts are content.
struct LocalizationConstants {
    static constexpr const char* ARE_YOU_SURE = "AreYouSure";
    static constexpr const char* ENABLE_AND_SAVE = "EnableAndSave";
    static constexpr const char* XREWARDS = "XRewards";
    static constexpr const char* RECORD = "Record";
    static constexpr const char* SCORE = "Score";
    static constexpr const char* MISSING_MANA = "MissingMana";
    static constexpr const char* LEVEL = "Level";
    static constexpr const char* TIME_TO_UPDATE = "TimeToUpdate";
    static constexpr const char* CARDS_TO_OPEN = "CardsToOpen";
    // This group and the next have one key per currency, so a new currency has no text in either
    // until its keys are added.
    static constexpr const char* NOT_ENOUGH_COINS = "NotEnoughCoins";
    static constexpr const char* NOT_ENOUGH_CRYSTALS = "NotEnoughCrystals";
    static constexpr const char* NOT_ENOUGH_STARS = "NotEnoughStars";
    static constexpr const char* YOU_ARE_MISSING_COINS = "YouAreMissingCoins";
    static constexpr const char* YOU_ARE_MISSING_CRYSTALS = "YouAreMissingCrystals";
    static constexpr const char* YOU_ARE_MISSING_STARS = "YouAreMissingStars";
    static constexpr const char* COUNT_STARS_BY_DAY = "CountStarsByDay";
};

} // namespace Services::Localization
