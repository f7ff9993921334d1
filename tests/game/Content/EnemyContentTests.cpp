// The enemies as shipped: a config of every type whose values start at their defaults, room
// layouts that use every type, and data files that do not fit refused with their reason.
#include "Content/ContentFiles.h"
#include "Content/EnemyContent.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/AttractionEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/FasterEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/GrowUpEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/ManaEaterEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/RepulsionEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/SlowerEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/GrowUpDownEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/PatrolEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/SometimesEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/StopperEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/StrikerEnemyConfig.h"
#include "tests/support/CaseName.h"
#include "tests/support/TemporaryFolder.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

using Content::EnemyContent;
using GamePlay::Entities::Enemies::EnemyType;
namespace Configs = GamePlay::Entities::Enemies::Configs;

// Makes a fresh config and hands it back as its concrete class. The reference points into keep, so
// it is good only until the next call with the same keep, which destroys the earlier config. A
// wrong class makes the cast throw std::bad_cast and fails the test. The type must be one that
// MakeConfig has a config for, because keep is dereferenced unchecked.
template <typename T>
const T& As(EnemyType type, std::unique_ptr<Configs::BaseEnemyConfig>& keep) {
    keep = EnemyContent::MakeConfig(type);
    return dynamic_cast<const T&>(*keep);
}

// The loop checks what the kinds have in common through the base class; the rest reads each
// class's own fields through As. EXPECT_EQ compares floats exactly, so a default has to be the
// very value written here.
TEST(EnemyConfigs, EachTypeHasItsOwnClassWithTheDesignersDefaults) {
    EXPECT_EQ(EnemyContent::MakeConfig(EnemyType::None), nullptr);
    for (const auto& kind : EnemyContent::Kinds()) {
        const EnemyType type = kind.Type;
        auto config = EnemyContent::MakeConfig(type);
        // Stops the test here on null, since the next lines dereference the config.
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->Type(), type);
        EXPECT_EQ(config->MoveSpeed(), 3.0f);
        EXPECT_EQ(config->Size(), 40);
    }
    // One owner serves every As call below. Each block must finish with its reference before the
    // next call: making the patrol config, for instance, destroys the one that striker refers to.
    std::unique_ptr<Configs::BaseEnemyConfig> keep;
    const auto& striker = As<Configs::Standards::StrikerEnemyConfig>(EnemyType::Striker, keep);
    EXPECT_EQ(striker.AggressiveSpeedMultiplier(), 1.5f);
    EXPECT_EQ(striker.DetectRadius(), 0.15f);
    const auto& patrol = As<Configs::Standards::PatrolEnemyConfig>(EnemyType::Patrol, keep);
    EXPECT_EQ(patrol.AggressiveSpeedMultiplier(), 1.5f);
    EXPECT_EQ(patrol.DetectRadius(), 0.15f);
    EXPECT_EQ(patrol.RotationAngle(), glm::vec2(-180, 180));
    EXPECT_EQ(patrol.RotationSpeed(), 15.0f);
    const auto& ghost = As<Configs::Standards::SometimesEnemyConfig>(EnemyType::Sometimes, keep);
    EXPECT_EQ(ghost.RangeActivityTime(), glm::vec2(4, 5));
    EXPECT_EQ(ghost.RangeInactivityTime(), glm::vec2(4, 5));
    const auto& stopper = As<Configs::Standards::StopperEnemyConfig>(EnemyType::Stopper, keep);
    // One argument fills both components, so this is the range 0 to 0. A stopper therefore gets
    // real times only from data, which the shipped catalogue test checks for MoveTime.
    EXPECT_EQ(stopper.MoveTime(), glm::vec2(0));
    EXPECT_EQ(stopper.StopTime(), glm::vec2(0));
    const auto& metamorph = As<Configs::Standards::GrowUpDownEnemyConfig>(EnemyType::GrowUpDown, keep);
    EXPECT_EQ(metamorph.PercentageIncrease(), 50.0f);
    EXPECT_EQ(metamorph.Duration(), glm::vec2(0));
    EXPECT_TRUE(metamorph.IncreaseCurve().Keys().empty());
    const auto& magnet = As<Configs::Fields::AttractionEnemyConfig>(EnemyType::Attraction, keep);
    EXPECT_EQ(magnet.FieldSize(), 1.7f);
    EXPECT_EQ(magnet.StrengthValue(), 0.3f);
    // The reference is used within the same expression, so it needs no name; keep holds the config
    // until the next line replaces it.
    EXPECT_EQ(As<Configs::Fields::RepulsionEnemyConfig>(EnemyType::Repulsion, keep).StrengthValue(), 0.3f);
    EXPECT_EQ(As<Configs::Fields::FasterEnemyConfig>(EnemyType::Faster, keep).Percent(), glm::ivec2(50, 70));
    EXPECT_EQ(As<Configs::Fields::SlowerEnemyConfig>(EnemyType::Slower, keep).Percent(), glm::ivec2(50, 70));
    EXPECT_EQ(As<Configs::Fields::GrowUpEnemyConfig>(EnemyType::GrowUp, keep).Percent(), glm::ivec2(0));
    const auto& vampire = As<Configs::Fields::ManaEaterEnemyConfig>(EnemyType::ManaEater, keep);
    EXPECT_EQ(vampire.TimeToManaEat(), glm::vec2(0.3f, 0.6f));
    EXPECT_EQ(vampire.ManaEatValue(), glm::vec2(1, 3));
}

// The names content files, rooms, saves and pools use: stored, so pinned here as written.
TEST(EnemyKinds, EachKindIsOneRowUnderItsStoredNameInTheTypesOrder) {
    // Both order and spelling are the expectation: row i here is compared with row i of Kinds(). A
    // new kind needs a row at the same position, or the size check stops the test.
    const std::vector<std::pair<EnemyType, const char*>> stored{
        {EnemyType::Striker, "Striker"},     {EnemyType::Just, "Just"},           {EnemyType::Patrol, "Patrol"},
        {EnemyType::Sometimes, "Sometimes"}, {EnemyType::Stopper, "Stopper"},     {EnemyType::GrowUpDown, "GrowUpDown"},
        {EnemyType::Attraction, "Attraction"}, {EnemyType::Faster, "Faster"},     {EnemyType::GrowUp, "GrowUp"},
        {EnemyType::ManaEater, "ManaEater"}, {EnemyType::Repulsion, "Repulsion"}, {EnemyType::Slower, "Slower"},
    };
    const auto kinds = EnemyContent::Kinds();
    // Has to stop the test on a mismatch, because the loop indexes kinds by the length of stored.
    ASSERT_EQ(kinds.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto& [type, name] = stored[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(kinds[i].Type, type);
        EXPECT_EQ(kinds[i].Name, name);
        // Compares addresses, not values: a lookup has to return the very row that Kinds()
        // exposes, and a copied row would fail even with equal contents.
        EXPECT_EQ(EnemyContent::FindKind(type), &kinds[i]);
        EXPECT_EQ(EnemyContent::FindKind(std::string_view(name)), &kinds[i]);
        EXPECT_EQ(GamePlay::Entities::Enemies::EnemyTypeName(type), name);
        EXPECT_EQ(GamePlay::Entities::Enemies::EnemyTypeFromName(name), type);
        // The template's name is derived from the stored one, so Striker gives EnemyStriker.
        // Renaming a kind would rename its template too.
        EXPECT_EQ(EnemyContent::EnemyTemplate(kinds[i]).Name, std::string("Enemy") + name);
    }
}

TEST(EnemyKinds, ANameMatchesWithoutRegardToCaseAndNoneOrAnUnknownNameHasNoRow) {
    // The string_view picks the lookup by name over the one by type. The assertion guards the
    // dereference on the next line.
    ASSERT_NE(EnemyContent::FindKind(std::string_view("growupdown")), nullptr);
    EXPECT_EQ(EnemyContent::FindKind(std::string_view("growupdown"))->Type, EnemyType::GrowUpDown);
    EXPECT_EQ(EnemyContent::FindKind(std::string_view("Dragon")), nullptr);
    EXPECT_EQ(EnemyContent::FindKind(std::string_view("None")), nullptr);
    EXPECT_EQ(EnemyContent::FindKind(EnemyType::None), nullptr);
    EXPECT_EQ(GamePlay::Entities::Enemies::EnemyTypeName(EnemyType::None), "None");
    // A value outside the enumeration still gets a printable name, its number: 40 becomes "40".
    // None has a name of its own although it has no row.
    EXPECT_EQ(GamePlay::Entities::Enemies::EnemyTypeName(static_cast<EnemyType>(40)), "40");
    // A type without a row asks for no pooled objects.
    EXPECT_EQ(EnemyContent::PoolStartCount(EnemyType::None), 0);
    // The commonest kinds fill the most rooms.
    EXPECT_EQ(EnemyContent::PoolStartCount(EnemyType::Just), 6);
    EXPECT_EQ(EnemyContent::PoolStartCount(EnemyType::Striker), 6);
    EXPECT_EQ(EnemyContent::PoolStartCount(EnemyType::Slower), 4);
}

// Read lays the data over the config it is called on. Size and RotationSpeed are absent from the
// JSON and keep 40 and 15, while MoveSpeed goes from 3 to 5.
TEST(EnemyConfigs, ADataFileOverridesOnlyWhatItNames) {
    auto config = EnemyContent::MakeConfig(EnemyType::Patrol);
    config->Read(Engine::JsonText::Parse(R"({"Name": "Fast", "MoveSpeed": 5, "RotationAngle": [-90, 90]})"));
    // Refers to the same object as config, so it sees what Read has just stored.
    const auto& patrol = dynamic_cast<const Configs::Standards::PatrolEnemyConfig&>(*config);
    EXPECT_EQ(patrol.Name(), "Fast");
    EXPECT_EQ(patrol.MoveSpeed(), 5.0f);
    EXPECT_EQ(patrol.Size(), 40);
    EXPECT_EQ(patrol.RotationAngle(), glm::vec2(-90, 90));
    EXPECT_EQ(patrol.RotationSpeed(), 15.0f);
    // A range takes exactly two numbers, so three are refused, and the next line shows that text
    // is not converted to a number. What the config holds after a refused Read is not checked.
    EXPECT_THROW(config->Read(Engine::JsonText::Parse(R"({"RotationAngle": [1, 2, 3]})")), Engine::JsonError);
    EXPECT_THROW(config->Read(Engine::JsonText::Parse(R"({"MoveSpeed": "fast"})")), Engine::JsonError);
}

TEST(EnemyConfigs, TheShippedCatalogueHasEveryType) {
    const auto& catalogue = EnemyContent::Shipped();
    // A set counts each type once, so several configs of one type cannot hide a missing type. The
    // 12 expected below matches the twelve rows of stored names above.
    std::set<EnemyType> configured;
    for (const auto& config : catalogue.Configs) configured.insert(config->Type());
    EXPECT_EQ(configured.size(), 12u);

    // The shipped values are the designers' defaults where the data gives them.
    const auto* striker = dynamic_cast<const Configs::Standards::StrikerEnemyConfig*>(catalogue.Find(EnemyType::Striker));
    // The cast gives null both when the catalogue has no striker and when its config is of another
    // class, so this one check covers both.
    ASSERT_NE(striker, nullptr);
    EXPECT_EQ(striker->MoveSpeed(), 3.0f);
    EXPECT_EQ(striker->Size(), 40);
    EXPECT_EQ(striker->DetectRadius(), 0.15f);
    const auto* stopper = dynamic_cast<const Configs::Standards::StopperEnemyConfig*>(catalogue.Find(EnemyType::Stopper));
    ASSERT_NE(stopper, nullptr);
    // MoveTime defaults to 0, so this fails if the shipped data leaves it out. The x component is
    // the lower end of the range.
    EXPECT_GT(stopper->MoveTime().x, 0.0f) << "a stopper that never moves would be a statue";

    // The capture starts just before the failed lookup, so the count covers that lookup alone. An
    // unknown name gives null and exactly one error, not an exception.
    Engine::ScopedLogCapture log;
    EXPECT_EQ(catalogue.Find(std::string("Dragon")), nullptr);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "No "), 1);
}

// One refused file: Name labels the case in the test's name, and Enemies is the whole text of the
// file.
struct BadData {
    const char* Name;
    const char* Enemies;
};

class EnemyDataFiles : public ::testing::TestWithParam<BadData> {};

// Each case writes its text to a file in a folder of its own and loads it from there, so the path
// through the file system is tested along with the parsing.
TEST_P(EnemyDataFiles, ThatDoNotFitAreRefused) {
    TestSupport::TemporaryFolder folder;
    // The stream is a temporary that closes at the end of its statement. The text is therefore
    // flushed to disk before the path is returned and Load opens it.
    auto write = [&](const char* name, const char* text) {
        std::filesystem::path path = folder.Path() / name;
        std::ofstream(path) << text;
        return path;
    };
    // One exception type is expected for every case, whether the text is not JSON at all or is
    // valid JSON with a value out of range.
    EXPECT_THROW(EnemyContent::Load(write("enemies.json", GetParam().Enemies)), Engine::JsonError);
}

// Both entries are of one type and only B sets a speed, so a lookup by name and a lookup by type
// lead to different configs.
const char* const GOOD_ENEMIES = R"({"Enemies": [{"Name": "A", "Type": "Just"}, {"Name": "B", "Type": "Just", "MoveSpeed": 5}]})";

// Each text has one thing wrong, so the refusal can be put down to it. In the per cent case 50 is
// below 1e30, so the order is right and only the magnitude is at fault; in the upside-down range 3
// and 1 are both acceptable alone. The repeated name sits on two different types, which shows that
// names are unique across the whole list.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyDataFiles,
    ::testing::Values(BadData{"unknown type", R"({"Enemies": [{"Name": "A", "Type": "Dragon"}]})"},
                      BadData{"type None", R"({"Enemies": [{"Name": "A", "Type": "None"}]})"},
                      BadData{"config without a name", R"({"Enemies": [{"Type": "Just"}]})"},
                      BadData{"two configs of one name",
                              R"({"Enemies": [{"Name": "A", "Type": "Just"}, {"Name": "A", "Type": "Patrol"}]})"},
                      BadData{"size too large for a whole number",
                              R"({"Enemies": [{"Name": "A", "Type": "Just", "Size": 1e30}]})"},
                      BadData{"size 0", R"({"Enemies": [{"Name": "A", "Type": "Just", "Size": 0}]})"},
                      BadData{"negative speed", R"({"Enemies": [{"Name": "A", "Type": "Just", "MoveSpeed": -3}]})"},
                      BadData{"per cent range beyond the whole",
                              R"({"Enemies": [{"Name": "A", "Type": "Slower", "Percent": [50, 1e30]}]})"},
                      BadData{"range upside down",
                              R"({"Enemies": [{"Name": "A", "Type": "Stopper", "MoveTime": [3, 1]}]})"},
                      BadData{"enemies not a list", R"({"Enemies": 3})"},
                      BadData{"not JSON", "{"}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

// The counterpart to the refused files: sharing a type is allowed as long as the names differ.
TEST(EnemyConfigs, FitDataLoads) {
    TestSupport::TemporaryFolder folder;
    std::ofstream(folder.Path() / "enemies.json") << GOOD_ENEMIES;
    auto catalogue = EnemyContent::Load(folder.Path() / "enemies.json");
    // Must stop on a wrong count, since entries 0 and 1 are indexed below.
    ASSERT_EQ(catalogue.Configs.size(), 2u);
    // Two configs of one type, told apart by their names.
    EXPECT_EQ(catalogue.Find(std::string("B")), catalogue.Configs[1].get());
    // 5 rather than the default 3 shows that the entry's own data was read.
    EXPECT_EQ(catalogue.Find(std::string("B"))->MoveSpeed(), 5.0f);
    // Both entries are Just, and the lookup by type returns the first in file order, which is A.
    EXPECT_EQ(catalogue.Find(EnemyType::Just), catalogue.Configs[0].get());
}

} // namespace
