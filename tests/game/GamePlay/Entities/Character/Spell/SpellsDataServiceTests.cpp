/*
 * Checks how a player's spell progress is loaded from storage, matched against the spell
 * catalogue, changed and written back. Two stored texts feed the service: a list of records with
 * type, unlocked flag and level, and a list of type numbers, one per slot. The fixture's Start
 * builds a new service over the same storage, so calling it twice plays a restart and shows what
 * really was saved. Loading repairs and completes the data in memory only; a change writes the
 * whole list it belongs to. The tutorial swap also stays in memory and has to be undone without a
 * trace.
 */
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "Services/Storage/StorageConstants.h"
#include "game/Services/Timer/MemoryStorage.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using GamePlay::Entities::Character::Spell::Config::CharacterSpellCollection;
using GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig;
using GamePlay::Entities::Character::Spell::Config::SpellData;
using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
using GamePlay::Entities::Character::Spell::Data::SpellDataType;
using GamePlay::Entities::Character::Spell::Data::SpellsDataService;
using GamePlay::GameModes::Tutorial::TutorialConfig;
using Record = GamePlay::Entities::Character::Spell::Data::SpellData;
using Type = CharacterSpellType;
using Types = std::vector<CharacterSpellType>;

// Stored keys and formats, as a save file holds them.
const char* const SPELLS = "Spells";
// A list of type numbers in slot order, with 0 for an empty slot; the list under SPELLS holds
// objects instead.
const char* const SELECTED = "SelectedSpecialSpells";

// A spell of `levels` levels: one price per upgrade and a mana cost per level.
CharacterSpellConfig Spell(Type type, int levels = 5) {
    // Three levels give the costs 39, 38, 37 and two prices of 100. levels must be at least 1,
    // because levels - 1 is used as a vector size.
    std::vector<float> cost;
    for (int level = 1; level <= levels; ++level) cost.push_back(40.0f - level);
    return CharacterSpellConfig(type, "Icon", "Key", 5, std::vector<int>(levels - 1, 100),
                                {SpellData(SpellDataType::ManaCost, cost)});
}

// Base spells Speed, MaxMana, ManaRegen, Health; special spells Teleportation, Invulnerability,
// Deactivation, Reduction; three slots; the first run equips Teleportation, Invulnerability and
// Deactivation.
class SpellsDataServiceTest : public ::testing::Test {
protected:
    // The tutorial list holds addresses of the catalogue's configs, so the Catalogue has to stay
    // in place for as long as they are used.
    SpellsDataServiceTest() {
        Tutorial.Spells = {&Special(Type::Teleportation), &Special(Type::Invulnerability), &Special(Type::Deactivation)};
    }

    // Hands on a reference and not a copy, because its address goes into the tutorial list and
    // into ChangeSpell.
    const CharacterSpellConfig& Special(Type type) { return Catalogue.GetSpellByType(type, false); }

    // The service as a start-up makes it.
    SpellsDataService& Start() {
        // Storage is left as it is, so a second call reads what the first service saved. The
        // assignment destroys the earlier service, and a reference from an earlier Start must not
        // be used after it.
        Service = std::make_unique<SpellsDataService>(Catalogue, Storage, Tutorial);
        Service->Init();
        return *Service;
    }

    // Needs Start first. Empty slots appear here as Nothing, since they hold the catalogue's
    // default spell and not a null pointer.
    Types Slots() const {
        Types types;
        for (const auto* spell : Service->SelectedConfigSpells()) types.push_back(spell->Type());
        return types;
    }

    // Unlike Slots, this list leaves the empty slots out, so an index in it is not a slot number.
    Types Equipped() const {
        Types types;
        for (const auto* spell : Service->EquippedSpells()) types.push_back(spell->Type());
        return types;
    }

    // at() throws for a key that was not written, so a missing save fails the test. Comparing
    // parsed values keeps spacing out of the comparison.
    Engine::Json Stored(const char* key) { return Engine::JsonText::Parse(Storage.Records.at(key)); }

    // Reduction has 3 levels where the others have 5, which lets a test see that a stored level is
    // limited by the spell's own levels. The order here, base spells and then special ones, is
    // also the order of newly built records.
    CharacterSpellCollection Catalogue{3,
                                       {2, 4, 6},
                                       CharacterSpellConfig(Type::Nothing, "Ring", "Empty", 0, {}, {}),
                                       {Spell(Type::Speed), Spell(Type::MaxMana), Spell(Type::ManaRegen), Spell(Type::Health)},
                                       {Spell(Type::Teleportation), Spell(Type::Invulnerability), Spell(Type::Deactivation),
                                        Spell(Type::Reduction, 3)}};
    TutorialConfig Tutorial;
    TimerTests::MemoryStorage Storage;
    // Capturing begins before any Start, so messages logged while loading are caught too.
    Engine::ScopedLogCapture Log;
    // Declared last so that it is destroyed first, before the catalogue, storage and tutorial it
    // was built on.
    std::unique_ptr<SpellsDataService> Service;
};

// Catalogue order, all at level 1, with base spells unlocked and special spells locked.
// STORED_SPELLS copies this list when it is initialised, so this has to stay above it.
const std::vector<Record> FIRST_RECORDS{
    {Type::Speed, true, 1},           {Type::MaxMana, true, 1},          {Type::ManaRegen, true, 1},
    {Type::Health, true, 1},          {Type::Teleportation, false, 1},   {Type::Invulnerability, false, 1},
    {Type::Deactivation, false, 1},   {Type::Reduction, false, 1},
};

TEST_F(SpellsDataServiceTest, AFirstStartBuildsEveryRecordAndEmptySlotsWithoutWriting) {
    auto& service = Start();
    EXPECT_EQ(service.SpellsData(), FIRST_RECORDS);
    EXPECT_EQ(Slots(), (Types{Type::Nothing, Type::Nothing, Type::Nothing}));
    // Compared by address: an empty slot holds the catalogue's own default spell, and base spells
    // are likewise the catalogue's own objects.
    EXPECT_EQ(service.SelectedConfigSpells()[0], &Catalogue.DefaultSpell());
    ASSERT_EQ(service.BaseSpells().size(), 4u);
    EXPECT_EQ(service.BaseSpells()[3], &Catalogue.BaseSpells()[3]);
    EXPECT_EQ(Storage.SaveCount, 0);
    EXPECT_TRUE(Storage.Records.empty());
}

TEST_F(SpellsDataServiceTest, ChangesAreStoredUnderTheirKeysInTheirFormat) {
    auto& service = Start();
    service.UnlockSpell(Type::Reduction);
    service.ChangeSpellLevel(Type::MaxMana, 3);
    // Two single changes, yet all eight records are stored, in catalogue order. Unlocking
    // Reduction (9) leaves its level at 1, and raising MaxMana (2) leaves its flag alone.
    EXPECT_EQ(Stored(SPELLS), Engine::JsonText::Parse(R"([
        {"Type": 1, "IsUnlocked": true, "Level": 1}, {"Type": 2, "IsUnlocked": true, "Level": 3},
        {"Type": 3, "IsUnlocked": true, "Level": 1}, {"Type": 12, "IsUnlocked": true, "Level": 1},
        {"Type": 5, "IsUnlocked": false, "Level": 1}, {"Type": 6, "IsUnlocked": false, "Level": 1},
        {"Type": 4, "IsUnlocked": false, "Level": 1}, {"Type": 9, "IsUnlocked": true, "Level": 1}])"));
    // Records and slots are saved apart: changing a spell does not create the slot list.
    EXPECT_EQ(Storage.Records.count(SELECTED), 0u);
    service.ChangeSpell(1, &Special(Type::Invulnerability));
    EXPECT_EQ(Stored(SELECTED), Engine::JsonText::Parse("[0, 6, 0]"));

    // A restart over the same storage; from here on only next may be used, as the service before
    // it is gone.
    auto& next = Start();
    EXPECT_EQ(next.GetSpellDataByType(Type::Reduction), (Record{Type::Reduction, true, 1}));
    EXPECT_EQ(next.GetSpellDataByType(Type::MaxMana).Level, 3);
    EXPECT_EQ(Slots(), (Types{Type::Nothing, Type::Invulnerability, Type::Nothing}));
}

// A stored slot list and the type each of the three slots must show after loading.
struct SlotCase {
    const char* Name;
    const char* Stored;  // nullptr: nothing stored
    Types Slots;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const SlotCase& c, std::ostream* out) { *out << c.Name; }

class SpellSlotsLoading : public SpellsDataServiceTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SpellSlotsLoading, GiveEachSlotASpecialSpellOrTheEmptySpell) {
    // The record has to be there before Start, which is when the service reads it. A null pointer
    // leaves the key absent, which differs from storing an empty list.
    if (GetParam().Stored) Storage.Records[SELECTED] = GetParam().Stored;
    Start();
    EXPECT_EQ(Slots(), GetParam().Slots);
    for (const auto* spell : Service->SelectedConfigSpells()) {
        if (spell->Type() == Type::Nothing) {
            EXPECT_EQ(spell, &Catalogue.DefaultSpell());
        }
    }
    // Loading writes nothing back.
    EXPECT_EQ(Storage.SaveCount, 0);
}

// Each entry keeps its own position. In [1, 9, 12] Speed and Health are base spells, so slots 0
// and 2 fall empty while Reduction stays in slot 1. Short lists are filled up with empty slots,
// long ones are cut after the third entry, and an object in place of a list counts as nothing
// stored.
const SlotCase SLOT_CASES[] = {
    {"NothingStored", nullptr, {Type::Nothing, Type::Nothing, Type::Nothing}},
    {"OneEntry", "[5]", {Type::Teleportation, Type::Nothing, Type::Nothing}},
    {"EveryEntry", "[5, 0, 6]", {Type::Teleportation, Type::Nothing, Type::Invulnerability}},
    {"NoSuchType", "[8, 4, 8]", {Type::Nothing, Type::Deactivation, Type::Nothing}},
    {"BaseTypes", "[1, 9, 12]", {Type::Nothing, Type::Reduction, Type::Nothing}},
    {"ATypeOutsideTheCatalogue", "[11, 10, 7]", {Type::Nothing, Type::Nothing, Type::Nothing}},
    {"EmptyList", "[]", {Type::Nothing, Type::Nothing, Type::Nothing}},
    {"LongerList", "[6, 5, 9, 4, 5]", {Type::Invulnerability, Type::Teleportation, Type::Reduction}},
    {"Unreadable", R"({"Slot": 5})", {Type::Nothing, Type::Nothing, Type::Nothing}},
};

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SpellSlotsLoading, ::testing::ValuesIn(SLOT_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpellsDataServiceTest, EquippingOrClearingASlotWritesEverySlotsType) {
    Storage.Records[SELECTED] = "[5]";
    auto& service = Start();
    // One stored entry grows to three, as the whole slot list is written. A null spell then clears
    // slot 0, which is stored as 0.
    service.ChangeSpell(2, &Special(Type::Invulnerability));
    EXPECT_EQ(Stored(SELECTED), Engine::JsonText::Parse("[5, 0, 6]"));
    service.ChangeSpell(0, nullptr);
    EXPECT_EQ(Stored(SELECTED), Engine::JsonText::Parse("[0, 0, 6]"));
    EXPECT_EQ(service.SelectedConfigSpells()[0], &Catalogue.DefaultSpell());

    // A long stored list is written back as long as the slots.
    Storage.Records[SELECTED] = "[6, 5, 9, 4]";
    // Loading cuts the four entries to [6, 5, 9]; putting Deactivation (4) in slot 1 then gives
    // [6, 4, 9], and the fourth entry is dropped from storage.
    Start().ChangeSpell(1, &Special(Type::Deactivation));
    EXPECT_EQ(Stored(SELECTED), Engine::JsonText::Parse("[6, 4, 9]"));
}

TEST_F(SpellsDataServiceTest, ASlotThatDoesNotExistIsLoggedAndNothingChanges) {
    auto& service = Start();
    // The two numbers just outside the valid slots 0 to 2. Neither may throw, save or touch a
    // slot.
    for (int slot : {-1, 3}) service.ChangeSpell(slot, &Special(Type::Teleportation));
    EXPECT_EQ(Slots(), (Types{Type::Nothing, Type::Nothing, Type::Nothing}));
    EXPECT_EQ(Storage.SaveCount, 0);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "Spell slot 3 does not exist; 3 slots."));
}

struct EquippedCase {
    const char* Name;
    const char* Stored;
    Types Equipped;
};

void PrintTo(const EquippedCase& c, std::ostream* out) { *out << c.Name; }

class CompactedSpellIds : public SpellsDataServiceTest, public ::testing::WithParamInterface<EquippedCase> {};

// With [5, 0, 6] Invulnerability sits in slot 2 but comes second in the equipped list, so its
// index there is 1.
TEST_P(CompactedSpellIds, CountTheEquippedSpellsInSlotOrderWithoutTheEmptySlots) {
    Storage.Records[SELECTED] = GetParam().Stored;
    Start();
    EXPECT_EQ(Equipped(), GetParam().Equipped);
}

// The unknown type 8 loads as an empty slot and is therefore left out, just like a stored 0.
const EquippedCase EQUIPPED_CASES[] = {
    {"AllEmpty", "[0, 0, 0]", {}},
    {"FirstAndLast", "[5, 0, 6]", {Type::Teleportation, Type::Invulnerability}},
    {"LastOnly", "[0, 0, 9]", {Type::Reduction}},
    {"Full", "[9, 5, 6]", {Type::Reduction, Type::Teleportation, Type::Invulnerability}},
    {"UnknownInTheMiddle", "[4, 8, 5]", {Type::Deactivation, Type::Teleportation}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CompactedSpellIds, ::testing::ValuesIn(EQUIPPED_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

struct StoredSpellsCase {
    const char* Name;
    const char* Stored;
    std::vector<Record> Records;
};

void PrintTo(const StoredSpellsCase& c, std::ostream* out) { *out << c.Name; }

class StoredSpells : public SpellsDataServiceTest, public ::testing::WithParamInterface<StoredSpellsCase> {};

// Stored records come first in their stored order; those the catalogue has and the list lacks
// follow in catalogue order. Gaining records is no repair, so it logs no warning.
TEST_P(StoredSpells, KeepTheirRecordsInOrderAndGainTheMissingOnesWithoutWriting) {
    Storage.Records[SPELLS] = GetParam().Stored;
    auto& service = Start();
    EXPECT_EQ(service.SpellsData(), GetParam().Records);
    EXPECT_EQ(Storage.SaveCount, 0);
    EXPECT_EQ(Storage.Records[SPELLS], GetParam().Stored);
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Warning, "[Spells]"));
    // The next change writes the list as it is now, the gained records with it.
    service.UnlockSpell(Type::Teleportation);
    // The expected list differs only in Teleportation's flag. In TwoAddedLater that flag is
    // already set, yet the gained records must reach storage, so unlocking an unlocked spell has
    // to save as well.
    auto written = GetParam().Records;
    for (auto& record : written) {
        if (record.Type == Type::Teleportation) record.IsUnlocked = true;
    }
    EXPECT_EQ(Engine::JsonText::Read<std::vector<Record>>(Storage.Records[SPELLS]), written);
}

// In TwoAddedLater six records are stored, and Health and Reduction are added behind them in that
// order. Acceleration (11) has no config here, so its level 7 is kept unchanged.
const StoredSpellsCase STORED_SPELLS[] = {
    {"Empty", "[]", FIRST_RECORDS},
    {"EveryRecord", R"([{"Type": 9, "IsUnlocked": true, "Level": 2}, {"Type": 1, "IsUnlocked": true, "Level": 4},
        {"Type": 2, "IsUnlocked": true, "Level": 1}, {"Type": 3, "IsUnlocked": true, "Level": 1},
        {"Type": 12, "IsUnlocked": true, "Level": 1}, {"Type": 5, "IsUnlocked": true, "Level": 5},
        {"Type": 6, "IsUnlocked": false, "Level": 1}, {"Type": 4, "IsUnlocked": false, "Level": 1}])",
     {{Type::Reduction, true, 2}, {Type::Speed, true, 4}, {Type::MaxMana, true, 1}, {Type::ManaRegen, true, 1},
      {Type::Health, true, 1}, {Type::Teleportation, true, 5}, {Type::Invulnerability, false, 1},
      {Type::Deactivation, false, 1}}},
    // Saved before Reduction and Health were in the catalogue.
    {"TwoAddedLater", R"([{"Type": 5, "IsUnlocked": true, "Level": 3}, {"Type": 1, "IsUnlocked": true, "Level": 2},
        {"Type": 2, "IsUnlocked": true, "Level": 1}, {"Type": 3, "IsUnlocked": true, "Level": 1},
        {"Type": 6, "IsUnlocked": true, "Level": 1}, {"Type": 4, "IsUnlocked": false, "Level": 1}])",
     {{Type::Teleportation, true, 3}, {Type::Speed, true, 2}, {Type::MaxMana, true, 1}, {Type::ManaRegen, true, 1},
      {Type::Invulnerability, true, 1}, {Type::Deactivation, false, 1}, {Type::Health, true, 1},
      {Type::Reduction, false, 1}}},
    // A spell no longer in the catalogue keeps its record where it was.
    {"ARecordOutsideTheCatalogue", R"([{"Type": 11, "IsUnlocked": true, "Level": 7}, {"Type": 5, "IsUnlocked": true, "Level": 2}])",
     {{Type::Acceleration, true, 7}, {Type::Teleportation, true, 2}, {Type::Speed, true, 1}, {Type::MaxMana, true, 1},
      {Type::ManaRegen, true, 1}, {Type::Health, true, 1}, {Type::Invulnerability, false, 1},
      {Type::Deactivation, false, 1}, {Type::Reduction, false, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StoredSpells, ::testing::ValuesIn(STORED_SPELLS),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpellsDataServiceTest, AStoredLevelOutsideTheSpellsLevelsIsMendedAndSaidOnce) {
    // Speed's 0 is below the lowest level and Reduction's 9 above its 3 levels, so both are moved
    // to the nearest valid one. Teleportation's 5 is just valid. Acceleration is not in the
    // catalogue and has no range to be held to, so it keeps 9.
    Storage.Records[SPELLS] = R"([{"Type": 1, "IsUnlocked": true, "Level": 0}, {"Type": 9, "IsUnlocked": true, "Level": 9},
        {"Type": 5, "IsUnlocked": true, "Level": 5}, {"Type": 11, "IsUnlocked": true, "Level": 9}])";
    auto& service = Start();
    EXPECT_EQ(service.GetSpellDataByType(Type::Speed).Level, 1);
    EXPECT_EQ(service.GetSpellDataByType(Type::Reduction).Level, 3);
    EXPECT_EQ(service.GetSpellDataByType(Type::Teleportation).Level, 5);
    EXPECT_EQ(service.SpellsData()[3], (Record{Type::Acceleration, true, 9}));
    std::vector<std::string> warnings;
    for (const auto& entry : Log->Entries) {
        if (entry.Level == Engine::LogLevel::Warning) warnings.push_back(entry.Message);
    }
    // Comparing the whole list proves there is one warning for both repairs, and that the records
    // added for missing spells cause none.
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "Saved data by key [Spells] was mended: Speed level 0 raised to 1; Reduction level 9 lowered to 3"});
}

TEST_F(SpellsDataServiceTest, ASpellWithoutARecordIsLoggedAndReadAsTheFirstRecord) {
    Storage.Records[SPELLS] = R"([{"Type": 5, "IsUnlocked": true, "Level": 4}])";
    auto& service = Start();
    // Drops what loading logged, so that the count below covers the lookup alone.
    Log->Clear();
    EXPECT_EQ(service.GetSpellDataByType(Type::Acceleration), (Record{Type::Teleportation, true, 4}));
    ASSERT_EQ(Log->Entries.size(), 1u);
    EXPECT_EQ(Log->Entries[0].Level, Engine::LogLevel::Info);
    EXPECT_EQ(Log->Entries[0].Message, "SpellData with type Acceleration not found. Returning the first element by default.");
    // Nothing to unlock or upgrade, nothing saved.
    service.UnlockSpell(Type::Acceleration);
    // Reading falls back to the first record, but changing must not: otherwise these calls would
    // alter and save Teleportation, a spell nobody asked for.
    service.ChangeSpellLevel(Type::Acceleration, 2);
    EXPECT_EQ(Storage.SaveCount, 0);
}

TEST_F(SpellsDataServiceTest, AnEmptyCatalogueGivesALockedEmptyRecord) {
    CharacterSpellCollection empty;
    // Built by hand, as Start uses the fixture's full catalogue. With no records there is no first
    // one to fall back on, so the lookup has to supply a locked Nothing at level 1.
    SpellsDataService service(empty, Storage, Tutorial);
    service.Init();
    EXPECT_TRUE(service.SpellsData().empty());
    EXPECT_TRUE(service.SelectedConfigSpells().empty());
    EXPECT_EQ(service.GetSpellDataByType(Type::Speed), (Record{Type::Nothing, false, 1}));
}

TEST_F(SpellsDataServiceTest, AChangeWhoseSaveFailsThrowsAndChangesNothing) {
    auto& service = Start();
    // Set after Start, so only the changes meet the failure. The exception must reach the caller,
    // and records and slots in memory must still match what is stored.
    Storage.FailSaves = true;
    EXPECT_THROW(service.UnlockSpell(Type::Teleportation), std::runtime_error);
    EXPECT_THROW(service.ChangeSpellLevel(Type::Speed, 2), std::runtime_error);
    EXPECT_THROW(service.ChangeSpell(0, &Special(Type::Teleportation)), std::runtime_error);
    EXPECT_EQ(service.SpellsData(), FIRST_RECORDS);
    EXPECT_EQ(Slots(), (Types{Type::Nothing, Type::Nothing, Type::Nothing}));
}

TEST_F(SpellsDataServiceTest, TheFirstRunsSwapPutsItsSpellsInAtTheirHighestLevelsAndGivesTheSlotsBack) {
    Storage.Records[SELECTED] = "[9, 0, 0]";
    Storage.Records[SPELLS] = R"([{"Type": 9, "IsUnlocked": true, "Level": 2}])";
    auto& service = Start();
    // The count before the swap; it has to be the same at the end, because neither direction may
    // write.
    const int saves = Storage.SaveCount;

    service.ToggleTutorialSpells(true);
    EXPECT_EQ(Slots(), (Types{Type::Teleportation, Type::Invulnerability, Type::Deactivation}));
    EXPECT_EQ(Equipped(), (Types{Type::Teleportation, Type::Invulnerability, Type::Deactivation}));
    // These three were at level 1 and rise to their top level of 5. Reduction is not among the
    // tutorial's spells and keeps the player's level 2.
    for (Type type : {Type::Teleportation, Type::Invulnerability, Type::Deactivation}) {
        EXPECT_EQ(service.GetSpellDataByType(type).Level, 5);
    }
    EXPECT_EQ(service.GetSpellDataByType(Type::Reduction).Level, 2);
    // Switching on again keeps the player's slots aside as they were.
    service.ToggleTutorialSpells(true);

    service.ToggleTutorialSpells(false);
    // Slots and levels both return to what they were before the first switch, including the two
    // empty slots.
    EXPECT_EQ(Slots(), (Types{Type::Reduction, Type::Nothing, Type::Nothing}));
    for (Type type : {Type::Teleportation, Type::Invulnerability, Type::Deactivation}) {
        EXPECT_EQ(service.GetSpellDataByType(type).Level, 1);
    }
    EXPECT_EQ(service.GetSpellDataByType(Type::Reduction).Level, 2);
    EXPECT_EQ(Storage.SaveCount, saves);
    EXPECT_EQ(Storage.Records[SELECTED], "[9, 0, 0]");
}

TEST_F(SpellsDataServiceTest, TheSwapFillsOnlyAsManySlotsAsThereAreAndOffWithoutOnDoesNothing) {
    // A fourth tutorial spell for three slots. It gets no slot, and its level stays at 1 and is
    // not raised to 3.
    Tutorial.Spells.push_back(&Special(Type::Reduction));
    Storage.Records[SPELLS] = R"([{"Type": 5, "IsUnlocked": true, "Level": 3}])";
    auto& service = Start();
    // With nothing set aside there is nothing to give back, so the stored level 3 must survive
    // this call.
    service.ToggleTutorialSpells(false);
    EXPECT_EQ(service.GetSpellDataByType(Type::Teleportation).Level, 3);
    EXPECT_EQ(Slots(), (Types{Type::Nothing, Type::Nothing, Type::Nothing}));

    service.ToggleTutorialSpells(true);
    EXPECT_EQ(Slots(), (Types{Type::Teleportation, Type::Invulnerability, Type::Deactivation}));
    EXPECT_EQ(service.GetSpellDataByType(Type::Reduction).Level, 1);
}

TEST(SpellDataRecordTest, IsWrittenWithItsThreeMembersAndAMissingOneReadsAsAFreshRecord) {
    const Record record{Type::Teleportation, true, 3};
    EXPECT_EQ(Engine::JsonText::Parse(Engine::JsonText::Write(record)),
              Engine::JsonText::Parse(R"({"Type": 5, "IsUnlocked": true, "Level": 3})"));
    // Missing members read as locked and level 1, the same as a new special spell's record. The
    // next check shows that member names are matched without regard to case.
    EXPECT_EQ(Engine::JsonText::Read<Record>(R"({"Type": 9})"), (Record{Type::Reduction, false, 1}));
    EXPECT_EQ(Engine::JsonText::Read<Record>(R"({"type": 4, "isunlocked": true, "level": 2})"),
              (Record{Type::Deactivation, true, 2}));
}

} // namespace
