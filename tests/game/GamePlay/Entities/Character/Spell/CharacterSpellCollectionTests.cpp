/*
 * Tests a spell catalogue from three sides: lookup and identity on a small hand-built one, content
 * and balance on the shipped one, and refusal messages on short JSON texts. The shipped tests
 * share a fixture that loads the catalogue and then builds the tutorial's settings from it, with
 * log capture already running. Spells are compared by address where identity matters, because
 * other objects keep pointers into the catalogue. Levels count from 1, while value rows and
 * upgrade prices are indexed from 0, so several loops shift by one.
 */
#include "Content/ContentFiles.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using GamePlay::Entities::Character::Spell::Config::CharacterSpellCollection;
using GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig;
using GamePlay::Entities::Character::Spell::Config::SpellData;
using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
using GamePlay::Entities::Character::Spell::Data::SpellDataType;
using Type = CharacterSpellType;
using Stat = SpellDataType;

TEST(CharacterSpellCollectionTest, FindsASpellInTheListAskedForOrGivesTheEmptySlot) {
    // Speed sits only in the base list and Teleportation only in the special one, so asking the
    // wrong list finds nothing. Teleportation is entered twice, with lengths 6 and 9, to pin down
    // that the first match wins.
    CharacterSpellCollection catalogue(
        3, {1, 2, 3}, CharacterSpellConfig(Type::Nothing, "Ring", "Empty", 0, {}, {}),
        {CharacterSpellConfig(Type::Speed, {SpellData(Stat::Speed, {5})})},
        {CharacterSpellConfig(Type::Teleportation, {SpellData(Stat::TeleportationLength, {6})}),
         CharacterSpellConfig(Type::Teleportation, {SpellData(Stat::TeleportationLength, {9})})});
    // Addresses are compared rather than contents: the lookup has to hand out the stored element
    // itself, not a copy. The flag picks the list, true for the base spells.
    EXPECT_EQ(&catalogue.GetSpellByType(Type::Speed, true), &catalogue.BaseSpells()[0]);
    EXPECT_EQ(&catalogue.GetSpellByType(Type::Teleportation, false), &catalogue.Spells()[0]);
    // A miss gives the empty slot instead of failing, so a caller always has a spell to read from.
    EXPECT_EQ(&catalogue.GetSpellByType(Type::Speed, false), &catalogue.DefaultSpell());
    EXPECT_EQ(&catalogue.GetSpellByType(Type::Teleportation, true), &catalogue.DefaultSpell());
    EXPECT_EQ(&catalogue.GetSpellByType(Type::Nothing, false), &catalogue.DefaultSpell());
    // The empty slot keeps its place when the catalogue is moved.
    const CharacterSpellConfig* empty = &catalogue.DefaultSpell();
    // A slot held directly inside the object would have a new address after the move. Pointers
    // taken earlier stay good only if the slot lives outside the object and changes owner with it.
    CharacterSpellCollection moved(std::move(catalogue));
    EXPECT_EQ(&moved.DefaultSpell(), empty);
}

// ---- the shipped catalogue

class ShippedSpells : public ::testing::Test {
protected:
    ShippedSpells() {
        // The order matters: the tutorial is built from the catalogue and its spells point at
        // entries in it. Loading or replacing the catalogue afterwards would leave those pointers
        // behind.
        Catalogue = CharacterSpellCollection::Load();
        Tutorial = GamePlay::GameModes::Tutorial::TutorialConfig::Load(Catalogue);
    }

    // Picks the list from the type, so tests need not say whether a spell is a base one. The level
    // counts from 1, and a statistic the spell lacks reads as 0 and logs an error.
    float Value(Type type, Stat statistic, int level) const {
        const CharacterSpellConfig& spell = Catalogue.GetSpellByType(type, IsBaseSpellType(type));
        return spell.GetValueByType(statistic, level);
    }

    // Declared first so that it is constructed before the constructor body runs; otherwise
    // complaints logged while loading would be missed.
    Engine::ScopedLogCapture Log;
    CharacterSpellCollection Catalogue;
    GamePlay::GameModes::Tutorial::TutorialConfig Tutorial;
};

TEST_F(ShippedSpells, HoldFourBaseAndSevenSpecialSpellsOfFiveLevelsAndThreeSlots) {
    // The message after << is evaluated only when the expectation fails, so Entries[0] is read
    // only when there is an entry.
    EXPECT_TRUE(Log->Entries.empty()) << Log->Entries[0].Message;
    std::vector<Type> base;
    for (const auto& spell : Catalogue.BaseSpells()) base.push_back(spell.Type());
    // A vector comparison, so the order of the base spells is fixed as well as their types.
    EXPECT_EQ(base, (std::vector<Type>{Type::Speed, Type::MaxMana, Type::ManaRegen, Type::Health}));
    std::set<Type> special;
    for (const auto& spell : Catalogue.Spells()) special.insert(spell.Type());
    // A set comparison leaves the order of the special spells free, but it would also hide a type
    // listed twice; the size check below catches that.
    EXPECT_EQ(special, (std::set<Type>{Type::Deactivation, Type::Teleportation, Type::Invulnerability,
                                       Type::InvulnerabilityField, Type::Reduction, Type::FreezingField,
                                       Type::Acceleration}));
    EXPECT_EQ(Catalogue.Spells().size(), 7u);
    for (const auto* list : {&Catalogue.BaseSpells(), &Catalogue.Spells()}) {
        for (const auto& spell : *list) {
            EXPECT_EQ(spell.GetLevelCount(), 5) << spell.Sprite();
            // The level count comes from the upgrade prices, not from the rows, so each row's
            // length has to be checked separately. A shorter row would read as 0 at the top
            // levels.
            for (const auto& row : spell.SpellData()) EXPECT_EQ(row.Value().size(), 5u);
        }
    }
    EXPECT_EQ(Catalogue.SpecialSpellsCount(), 3);
    EXPECT_EQ(Catalogue.DefaultSpell().Type(), Type::Nothing);
}

// The character walks, turns, casts and lives with these today; a first start keeps them.
TEST_F(ShippedSpells, BaseSpellsAtLevelOneAreWhatTheCharacterStartsWith) {
    // The expected numbers are whole and small enough for a float to hold exactly, so plain
    // equality works without a tolerance.
    EXPECT_EQ(Value(Type::Speed, Stat::Speed, 1), 5.0f);
    EXPECT_EQ(Value(Type::Speed, Stat::Rotation, 1), 20.0f);
    EXPECT_EQ(Value(Type::MaxMana, Stat::MaxMana, 1), 100.0f);
    EXPECT_EQ(Value(Type::ManaRegen, Stat::ManaRegenValue, 1), 5.0f);
    EXPECT_EQ(Value(Type::ManaRegen, Stat::ManaRegenTime, 1), 1.0f);
    EXPECT_EQ(Value(Type::Health, Stat::Count, 1), 3.0f);
}

TEST_F(ShippedSpells, AtLevelOneCastTwoOrThreeTimesFromFullManaAndReloadInSeconds) {
    const float fullMana = Value(Type::MaxMana, Stat::MaxMana, 1);
    for (const auto& spell : Catalogue.Spells()) {
        // A toggle spell pays on switching on and again at each drain tick: its shortest use pays twice.
        const bool toggle = spell.Type() == Type::Invulnerability || spell.Type() == Type::Acceleration;
        const float use = spell.GetValueByType(Stat::ManaCost, 1) * (toggle ? 2.0f : 1.0f);
        // With 100 mana, two or three casts means one use costs more than 25 and at most 50. A
        // cost of 35 gives 100 / 35 = 2.86, so 2 casts; a toggle spell costing 20 uses 40, which
        // gives 2.5 and again 2. A missing or zero cost divides to infinity and fails the check.
        const float casts = std::floor(fullMana / use);
        EXPECT_TRUE(casts == 2 || casts == 3) << spell.Sprite() << ": " << casts << " casts";
        const float cooldown = spell.GetValueByType(Stat::Cooldown, 1);
        // A spell without a cooldown row reads as 0 here, so this also demands that the row
        // exists.
        EXPECT_GT(cooldown, 0.0f) << spell.Sprite();
        EXPECT_LE(cooldown, 10.0f) << spell.Sprite();
    }
}

// Which way each statistic gets better; statistics that shape a spell without making it
// stronger (the freeze field's growth and shrinking) are free.
enum class Better { Higher, Lower, Either };

// A statistic used by a shipped spell needs an entry here: the lookup below uses at(), which
// throws on a missing key and so fails the test.
const std::map<Stat, Better> BETTER{
    {Stat::Speed, Better::Higher},          {Stat::Rotation, Better::Higher},
    {Stat::MaxMana, Better::Higher},        {Stat::ManaRegenValue, Better::Higher},
    {Stat::ManaRegenTime, Better::Lower},   {Stat::Count, Better::Higher},
    {Stat::ManaCost, Better::Lower},        {Stat::Cooldown, Better::Lower},
    {Stat::TeleportationLength, Better::Higher}, {Stat::AccelerationPercent, Better::Higher},
    {Stat::ManaReductionTime, Better::Higher},   {Stat::GrowTime, Better::Either},
    {Stat::ShrinkTime, Better::Either},     {Stat::DelayTimeInMaxSize, Better::Higher},
    {Stat::FieldRadius, Better::Higher},    {Stat::LifeTime, Better::Higher},
    {Stat::FreezeTime, Better::Higher},
};

TEST_F(ShippedSpells, HigherLevelsAreStronger) {
    for (const auto* list : {&Catalogue.BaseSpells(), &Catalogue.Spells()}) {
        for (const auto& spell : *list) {
            bool stronger = false;
            for (const auto& row : spell.SpellData()) {
                const Better better = BETTER.at(row.SpellDataType());
                // Starts at 1 to compare each value with the one before it. Index i holds level i
                // + 1, which is why the messages add one.
                for (std::size_t i = 1; i < row.Value().size(); ++i) {
                    const float step = row.Value()[i] - row.Value()[i - 1];
                    if (better == Better::Higher) {
                        // Equal neighbours pass, so a statistic may stay flat over some levels.
                        // For a Lower statistic such as Cooldown, going from 3 to 2.75 is a step
                        // of -0.25 and passes the other check.
                        EXPECT_GE(step, 0) << spell.Sprite() << " level " << i + 1;
                    }
                    if (better == Better::Lower) {
                        EXPECT_LE(step, 0) << spell.Sprite() << " level " << i + 1;
                    }
                    // One changing row is enough for the whole spell. The direction needs no
                    // second look, since a step the wrong way has already failed above.
                    if (better != Better::Either && step != 0) stronger = true;
                }
            }
            EXPECT_TRUE(stronger) << spell.Sprite() << " is no stronger at its last level";
        }
    }
}

TEST_F(ShippedSpells, HavePricesThatRiseAndIconsThatTellTheSpecialSpellsApart) {
    std::set<std::string> icons;
    for (const auto& spell : Catalogue.Spells()) {
        EXPECT_GT(spell.Cost(), 0) << spell.Sprite();
        icons.insert(spell.Sprite());
    }
    // The set drops repeated icons, so its size falls below the number of spells as soon as two of
    // them share one.
    EXPECT_EQ(icons.size(), Catalogue.Spells().size());
    for (const auto* list : {&Catalogue.BaseSpells(), &Catalogue.Spells()}) {
        for (const auto& spell : *list) {
            // There is one price fewer than there are levels. Five levels have prices 0 to 3, so
            // the index stops at 3; asking for price 4 would log an error and give 0.
            for (int index = 1; index < spell.GetLevelCount() - 1; ++index) {
                EXPECT_GT(spell.GetUpgradeCostByLevel(index), spell.GetUpgradeCostByLevel(index - 1)) << spell.Sprite();
            }
            // The loop only compares neighbours. With the first price above 0 and each later one
            // higher, the rest are positive too.
            EXPECT_GT(spell.GetUpgradeCostByLevel(0), 0) << spell.Sprite();
        }
    }
}

TEST_F(ShippedSpells, TheFirstSlotOpensWithALevelWhoseCrystalsBuyTheFirstSpecialSpell) {
    const auto levels = GamePlay::GameModes::Levels::LevelCollection::Load();
    const auto& opening = Catalogue.SpecialSpellsUnlockedLevel();
    // Stops the test on a wrong count, because opening[0] is read further down.
    ASSERT_EQ(opening.size(), 3u);
    for (std::size_t i = 0; i < opening.size(); ++i) {
        EXPECT_GE(opening[i], 1);
        EXPECT_LT(opening[i], static_cast<int>(levels.Levels.size()));
        if (i > 0) {
            EXPECT_GT(opening[i], opening[i - 1]);
        }
    }
    // The tutorial waits for the first win of level opening[0], then asks for the first special spell.
    int crystals = 0;
    // Adds up the crystals from the levels before index opening[0]: with a value of 2, the rewards
    // at indices 0 and 1 count. Rewards in other currencies are left out.
    for (int level = 0; level < opening[0]; ++level) {
        for (const auto& reward : levels.Levels[level].Rewards) {
            if (reward.Type() == Services::Currency::CurrencyType::Crystal) crystals += reward.Value();
        }
    }
    // Compares with the first entry of the special list, so reordering that list changes which
    // price has to be affordable.
    EXPECT_GE(crystals, Catalogue.Spells().front().Cost());
}

TEST_F(ShippedSpells, EveryDescriptionIsInBothStringTables) {
    for (const char* table : {"localization/GoogleSheet.en.json", "localization/GoogleSheet.ru.json"}) {
        const auto entries = Content::ContentFiles::ReadJson(Content::ContentFiles::Path(table));
        // The empty slot belongs to neither list, so it is added by hand to have its description
        // checked too. The pointers refer to entries of the fixture's catalogue, which stays
        // unchanged during the test.
        std::vector<const CharacterSpellConfig*> spells{&Catalogue.DefaultSpell()};
        for (const auto& spell : Catalogue.BaseSpells()) spells.push_back(&spell);
        for (const auto& spell : Catalogue.Spells()) spells.push_back(&spell);
        for (const auto* spell : spells) {
            // ASSERT rather than EXPECT, because the next line reads the entry under this key and
            // needs it to exist.
            ASSERT_TRUE(entries.contains(spell->Description())) << table << ": " << spell->Description();
            EXPECT_FALSE(entries[spell->Description()].get<std::string>().empty());
        }
    }
}

TEST_F(ShippedSpells, TheFirstRunEquipsTeleportationInvulnerabilityAndDeactivationFromTheCatalogue) {
    ASSERT_EQ(Tutorial.Spells.size(), 3u);
    // The tutorial has to point at the catalogue's own entries, and the order of the three is part
    // of the expectation.
    EXPECT_EQ(Tutorial.Spells[0], &Catalogue.GetSpellByType(Type::Teleportation, false));
    EXPECT_EQ(Tutorial.Spells[1], &Catalogue.GetSpellByType(Type::Invulnerability, false));
    EXPECT_EQ(Tutorial.Spells[2], &Catalogue.GetSpellByType(Type::Deactivation, false));
}

// ---- reading

TEST(CharacterSpellCollectionTest, ACatalogueThatDoesNotFitIsRefusedNamingTheMember) {
    // A well-formed special spell with two levels: one upgrade price and two values in each row.
    const std::string teleport = R"({"Type": 5, "Sprite": "Arrow", "Description": "Key", "Cost": 5, "UpgradeCost": [10],
        "SpellData": [{"SpellDataType": 6, "Value": [30, 25]}, {"SpellDataType": 5, "Value": [3, 2]},
                      {"SpellDataType": 7, "Value": [6, 7]}]})";
    const std::string empty = R"({"Type": 0, "Sprite": "Ring", "Description": "Key", "Cost": 0, "UpgradeCost": [], "SpellData": []})";
    auto catalogue = [&](const std::string& members) {
        return Engine::JsonText::Parse("{" + members + "}");
    };
    const std::string slots = R"("SpecialSpellsCount": 2, "SpecialSpellsUnlockedLevel": [1, 4], )";
    // A text that reads correctly comes first. It shows that the shared pieces are sound, so a
    // refusal below comes from what the case changes.
    const auto read = CharacterSpellCollection::Parse(
        catalogue(slots + R"("DefaultSpell": )" + empty + R"(, "Spells": [)" + teleport + "]"), {});
    EXPECT_EQ(read.SpecialSpellsUnlockedLevel(), (std::vector<int>{1, 4}));
    // Level 2 takes the second value of the row [6, 7].
    EXPECT_EQ(read.Spells()[0].GetValueByType(Stat::TeleportationLength, 2), 7.0f);

    struct Case {
        std::string Members;
        std::string Error;
    };
    // The expected text starts with the path to the member, with list positions in brackets. The
    // last case lacks several members after Type, and the refusal names Sprite, the first one
    // found missing.
    const Case cases[] = {
        {R"("SpecialSpellsUnlockedLevel": [], "DefaultSpell": )" + empty + R"(, "Spells": [])", "SpecialSpellsCount: missing"},
        {R"("SpecialSpellsCount": -1, "SpecialSpellsUnlockedLevel": [], "DefaultSpell": )" + empty + R"(, "Spells": [])",
         "SpecialSpellsCount: -1 is out of range 0 to 2147483647"},
        {R"("SpecialSpellsCount": 1, "SpecialSpellsUnlockedLevel": [-2], "DefaultSpell": )" + empty + R"(, "Spells": [])",
         "SpecialSpellsUnlockedLevel[0]: -2 is out of range 0 to 2147483647"},
        {slots + R"("Spells": [])", "DefaultSpell: missing"},
        {slots + R"("DefaultSpell": )" + teleport + R"(, "Spells": [])",
         "DefaultSpell: Type: the empty slot is of type Nothing, not Teleportation"},
        {slots + R"("DefaultSpell": )" + empty + R"(, "Spells": {})", "Spells: expected a list"},
        {slots + R"("DefaultSpell": )" + empty + R"(, "Spells": [)" + empty + "]", "Spells[0]: Type: Nothing is no special spell"},
        {slots + R"("DefaultSpell": )" + empty + R"(, "Spells": [{"Type": 5}])", "Spells[0]: Sprite: missing"},
    };
    for (const Case& c : cases) {
        try {
            CharacterSpellCollection::Parse(catalogue(c.Members), {});
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "read: " << c.Error;
        } catch (const Engine::JsonError& error) {
            EXPECT_EQ(error.what(), c.Error);
        }
    }
}

} // namespace
