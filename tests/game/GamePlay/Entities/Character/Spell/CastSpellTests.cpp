// The self-cast spells on a character of the game's template, built from the player's spell
// progress: which spells it gets and with which ids, their casts, their reloads and what a hit
// does to the running ones.
#include "game/GamePlay/Entities/Character/CharacterTestWorld.h"
#include "support/CaseName.h"

#include "Content/ProjectileContent.h"
#include "Content/SpellContent.h"
#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/Entities/Character/Spell/BaseSpell.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/BaseObstacle.h"
#include "GamePlay/Entities/BaseSpawnData.h"
#include "GamePlay/Entities/Character/Projectiles/BaseProjectile.h"
#include "GamePlay/Entities/Character/Projectiles/ProjectileSpawner.h"
#include "GamePlay/Entities/Character/Spell/Variants/AccelerateSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/ReductionSpell.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Skill/Activity.h"
#include "Installers/Scenes/FactoriesInstaller.h"
#include "Services/ObjectPool/MonoObjectPool.h"
#include "GamePlay/Entities/Character/Spell/Variants/InvulnerableSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/TeleportSpell.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"

#include "engine/Core/Log.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <memory>

namespace {

using namespace CharacterTests;
using Character::Spell::BaseSpell;
using Character::Spell::Config::CharacterSpellCollection;
using Character::Spell::Data::SpellsDataService;
namespace Variants = Character::Spell::Variants;
using Type = CharacterSpellType;

// Base spells of two levels: speed 4 then 6, lives 3 then 5, mana 5 then 9 with no regeneration.
std::vector<CharacterSpellConfig> TwoLevelBaseSpells() {
    // With no mana coming back by itself, an amount read after seconds of stepping shows just what
    // the spells took.
    return {
        CharacterSpellConfig(Type::Speed, "Play", "", 0, {10},
                             {SpellData(SpellDataType::Speed, {4, 6}), SpellData(SpellDataType::Rotation, {360, 360})}),
        CharacterSpellConfig(Type::MaxMana, "Star", "", 0, {10}, {SpellData(SpellDataType::MaxMana, {5, 9})}),
        CharacterSpellConfig(Type::ManaRegen, "Gear", "", 0, {10},
                             {SpellData(SpellDataType::ManaRegenValue, {0, 0}),
                              SpellData(SpellDataType::ManaRegenTime, {2, 2})}),
        CharacterSpellConfig(Type::Health, "Heart", "", 0, {10}, {SpellData(SpellDataType::Count, {3, 5})}),
    };
}

// Each row of a special spell holds a single value, so the spell has figures for level one and no
// more.
CharacterSpellConfig Special(Type type, std::vector<SpellData> rows) {
    return CharacterSpellConfig(type, "Icon", "", 5, {}, std::move(rows));
}

// One level each: teleport 3 mana, 4 s reload, 6 long; invulnerability 2 mana a second;
// acceleration 25 % for 2 mana a second; the guns for 3 mana and a 4 s reload: reduction fires
// three projectiles, deactivation one.
std::vector<CharacterSpellConfig> SpecialSpells() {
    // The costs are set against the 5 mana of level one. A teleport or a shot leaves 2 and can't
    // be repeated, so tests that need a second cast store mana at level 2, which gives 9. A toggle
    // takes 2 when switched on and 2 more each second.
    return {
        Special(Type::Teleportation, {SpellData(SpellDataType::ManaCost, {3}), SpellData(SpellDataType::Cooldown, {4}),
                                      SpellData(SpellDataType::TeleportationLength, {6})}),
        Special(Type::Invulnerability, {SpellData(SpellDataType::ManaCost, {2}), SpellData(SpellDataType::Cooldown, {1}),
                                        SpellData(SpellDataType::ManaReductionTime, {1})}),
        Special(Type::Acceleration, {SpellData(SpellDataType::ManaCost, {2}), SpellData(SpellDataType::Cooldown, {1}),
                                     SpellData(SpellDataType::ManaReductionTime, {1}),
                                     SpellData(SpellDataType::AccelerationPercent, {25})}),
        Special(Type::Reduction, {SpellData(SpellDataType::ManaCost, {3}), SpellData(SpellDataType::Cooldown, {4}),
                                  SpellData(SpellDataType::Count, {3})}),
        Special(Type::Deactivation, {SpellData(SpellDataType::ManaCost, {3}), SpellData(SpellDataType::Cooldown, {4}),
                                     SpellData(SpellDataType::Count, {1})}),
    };
}

class CastSpellTest : public CharacterWorld {
protected:
    // The templates must be in the catalogue before Equip, since making the character builds its
    // spells from them.
    CastSpellTest() { Catalogue.SetSpellTemplates(Content::SpellContent::SpellTemplates()); }

    // The character with the slots and spell records saved as the configuration screen saves them.
    Character::CharacterControl& Equip(const std::string& slots, const std::string& records = "") {
        // The order here matters. The records have to be stored before Init so that the progress
        // has them to read, and the progress must be ready before the character is made from it.
        // Without records the spells stand as on a first start.
        Storage.Records["SelectedSpecialSpells"] = slots;
        if (!records.empty()) Storage.Records["Spells"] = records;
        Progress = std::make_unique<SpellsDataService>(Catalogue, Storage, Tutorial);
        Progress->Init();
        Hero = &MakeCharacter(TwoLevelBaseSpells(), 1.9f, glm::vec3(0.0f), Progress.get());
        return *Hero;
    }

    Character::CharacterModel& Model() { return *Hero->CharacterModel(); }
    // The id doubles as the index in the list, and at() throws if the character has no such spell.
    BaseSpell& SpellAt(std::size_t id) { return *Model().Spells().at(id).Get(); }
    template <typename T>
    T& Spell(std::size_t id) {
        // The cast is to a reference, so a spell of another class throws std::bad_cast here
        // instead of giving a null pointer.
        return dynamic_cast<T&>(SpellAt(id));
    }
    float ManaLeft() { return Model().Mana().ManaValue(); }
    glm::vec3 At() { return Hero->GetTransform().Position(); }
    bool Played(const std::string& sound) {
        return std::count(Audio.Played.begin(), Audio.Played.end(), "EffectSounds/" + sound) > 0;
    }
    // Needed beside Played where the number of times matters, as for a sound that goes with each
    // release.
    long Count(const std::string& sound) {
        return std::count(Audio.Played.begin(), Audio.Played.end(), "EffectSounds/" + sound);
    }

    CharacterSpellCollection Catalogue{3, {2, 4, 6}, CharacterSpellConfig(Type::Nothing, "Ring", "", 0, {}, {}),
                                       TwoLevelBaseSpells(), SpecialSpells()};
    GamePlay::GameModes::Tutorial::TutorialConfig Tutorial;
    std::unique_ptr<SpellsDataService> Progress;
    // Null until Equip has run, and the helpers above dereference it unchecked, so a test calls
    // Equip first.
    Character::CharacterControl* Hero = nullptr;
};

struct SlotsCase {
    const char* Name;
    const char* Slots;
    std::vector<Type> Spells;
    bool Logged;
};

class SpellSlotsTest : public CastSpellTest, public ::testing::WithParamInterface<SlotsCase> {};

TEST_P(SpellSlotsTest, EachEquippedSpellWithATemplateGetsTheNextId) {
    const SlotsCase& row = GetParam();
    // Capturing starts before Equip, because a spell without a template is reported while the
    // character is being built.
    Engine::ScopedLogCapture log;
    Equip(row.Slots);
    std::vector<Type> made;
    std::vector<Type> listed;
    for (std::size_t i = 0; i < Model().Spells().size(); ++i) {
        EXPECT_EQ(SpellAt(i).ID(), static_cast<int>(i));
        // The spell's parent must be the character itself, so that the spell moves and turns along
        // with it.
        EXPECT_EQ(&SpellAt(i).GetTransform().Parent()->Owner(), &Hero->Owner()) << "a child of the character";
        made.push_back(SpellAt(i).SpellType());
        listed.push_back(Model().SpellsConfig().at(i).Type());
    }
    EXPECT_EQ(made, row.Spells);
    EXPECT_EQ(listed, row.Spells) << "the screen's buttons follow the spells made";
    EXPECT_EQ(log->Contains("has no template"), row.Logged);
}

// The numbers are spell types, 5 for teleportation, 6 for invulnerability, 9 for reduction and 11
// for acceleration, and 0 is an empty slot. In the second row the types 5 and 6 get the ids 0 and
// 1, so an id counts the spells made and is not the slot's position. Test names may not contain
// spaces, so the row names go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Table, SpellSlotsTest,
    ::testing::Values(SlotsCase{"none", "[0, 0, 0]", {}, false},
                      SlotsCase{"an empty slot between two takes no id", "[5, 0, 6]", {Type::Teleportation, Type::Invulnerability}, false},
                      SlotsCase{"all three", "[11, 6, 5]", {Type::Acceleration, Type::Invulnerability, Type::Teleportation}, false},
                      SlotsCase{"a gun and a toggle", "[9, 11]", {Type::Reduction, Type::Acceleration}, false}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(CastSpellTest, AnEquippedSpellWithoutATemplateIsLoggedAndLeftOut) {
    auto templates = Content::SpellContent::SpellTemplates();
    std::erase_if(templates, [](const auto& made) { return made.Type == Type::Reduction; });
    // Replaces the full list set by the fixture, and has to come before Equip to have an effect on
    // the spells made.
    Catalogue.SetSpellTemplates(std::move(templates));
    Engine::ScopedLogCapture log;
    Equip("[9, 11]");
    ASSERT_EQ(Model().Spells().size(), 1u);
    EXPECT_EQ(SpellAt(0).SpellType(), Type::Acceleration);
    EXPECT_EQ(SpellAt(0).ID(), 0) << "the next spell takes the id the left-out one would have had";
    EXPECT_TRUE(log->Contains("has no template"));
}

TEST_F(CastSpellTest, TheBaseStatisticsComeFromTheStoredLevels) {
    // Level 2 picks the second value of each list, so speed {4, 6} gives 6, lives {3, 5} give 5
    // and mana {5, 9} gives 9.
    Equip("[0, 0, 0]", R"([{"Type": 1, "IsUnlocked": true, "Level": 2}, {"Type": 12, "IsUnlocked": true, "Level": 2},
                          {"Type": 2, "IsUnlocked": true, "Level": 2}])");
    EXPECT_FLOAT_EQ(Model().Move().StandardSpeed(), 6);
    EXPECT_EQ(Model().Health().HealthCount(), 5);
    EXPECT_FLOAT_EQ(Model().Mana().MaxMana(), 9);
}

TEST_F(CastSpellTest, AFirstStartReadsEveryBaseStatisticAtLevelOne) {
    // No "Spells" record is stored here, so the first value of each list must be used.
    Equip("[0, 0, 0]");
    EXPECT_FLOAT_EQ(Model().Move().StandardSpeed(), 4);
    EXPECT_EQ(Model().Health().HealthCount(), 3);
    EXPECT_FLOAT_EQ(Model().Mana().MaxMana(), 5);
}

TEST_F(CastSpellTest, AccelerationSpeedsUpWhilePaidAndGoesOffByItselfWhenTheDrainFails) {
    Equip("[11, 0, 0]");
    auto& spell = Spell<Variants::AccelerateSpell>(0);
    std::vector<bool> toggles;
    spell.OnToggle.Subscribe([&](int id, bool on) {
        EXPECT_EQ(id, 0);
        toggles.push_back(on);
    });
    // Releasing the button switches the spell on and takes the first payment at once: 5 - 2 = 3
    // mana, and speed 4 * 1.25 = 5.
    spell.SpellPointerUp();
    EXPECT_TRUE(spell.IsActive());
    EXPECT_FLOAT_EQ(Model().Move().MovementSpeed(), 5);
    EXPECT_FLOAT_EQ(ManaLeft(), 3);
    EXPECT_TRUE(Played("AccelerationOn"));
    EXPECT_EQ(Audio.Muted.back(), "EffectSounds/Wind on");
    StepFor(1.01f);
    EXPECT_FLOAT_EQ(ManaLeft(), 1);
    EXPECT_TRUE(spell.IsActive());
    // At 2 s the spell asks for 2 but 1 is left. The payment is refused whole, so the 1 stays and
    // the spell switches itself off.
    StepFor(1.0f);
    EXPECT_FALSE(spell.IsActive()) << "the tick at 2 s cannot be paid";
    EXPECT_FLOAT_EQ(ManaLeft(), 1);
    EXPECT_FLOAT_EQ(Model().Move().MovementSpeed(), 4);
    EXPECT_TRUE(Played("AccelerationOff"));
    EXPECT_EQ(Audio.Muted.back(), "EffectSounds/Wind off");
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

TEST_F(CastSpellTest, AccelerationThatCannotBePaidStaysOff) {
    Equip("[11, 0, 0]");
    // Leaves 1 mana against a cost of 2, so the reported shortfall is 1.
    Model().Mana().ManaReduction(4);
    int missing = 0;
    Model().Mana().OnMissingMana.Subscribe([&](int value) { missing = value; });
    auto& spell = Spell<Variants::AccelerateSpell>(0);
    spell.SpellPointerUp();
    EXPECT_FALSE(spell.IsActive());
    EXPECT_EQ(missing, 1);
    EXPECT_FLOAT_EQ(Model().Move().MovementSpeed(), 4);
    EXPECT_FALSE(Played("AccelerationOn"));
}

TEST_F(CastSpellTest, InvulnerabilityHoldsTheCharacterStillAndImmortal) {
    Equip("[6, 0, 0]");
    const int startLayer = Hero->Owner().Layer();
    auto& spell = Spell<Variants::InvulnerableSpell>(0);
    // The joystick is pushed before the cast, so without the hold the 20 steps would carry the
    // character forward.
    Input.Value = {0.0f, 1.0f};
    spell.SpellPointerUp();
    // No step has run since the cast, so this is where the character stood when it was switched
    // on.
    const glm::vec3 held = At();
    Step(20);
    EXPECT_EQ(At(), held) << "the joystick does not move it";
    EXPECT_EQ(Hero->Owner().Layer(), Engine::Physics::NameToLayer("ImmortalityCharacter"));
    EXPECT_TRUE(Played("InvulnerabilityOn"));
    // A second release switches a toggle off. The 20 steps after it last 0.4 s, in which speed 4
    // covers up to 1.6 units, well over the 0.5 asked for.
    spell.SpellPointerUp();
    Step(20);
    EXPECT_GT(At().z, held.z + 0.5f) << "it walks again";
    EXPECT_EQ(Hero->Owner().Layer(), startLayer);
    EXPECT_TRUE(Played("InvulnerabilityOff"));
}

struct TeleportCase {
    const char* Name;
    float WallAt;  // centre of a wall 0.2 thick ahead; 0: none
    float Landed;
};

class TeleportTest : public CastSpellTest, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(TeleportTest, TheJumpEndsShortOfAWallOrAtItsFullLength) {
    const TeleportCase& row = GetParam();
    // Half the thickness is added, so WallAt is the z of the near face: 4 puts the centre at 4.1
    // and the face at 4.0, and the landing at 3.9 is 0.1 short of it. A wall is made only for
    // values above 0.
    if (row.WallAt > 0) Wall("Wall", {0.0f, 0.0f, row.WallAt + 0.1f}, {10.0f, 3.0f, 0.2f});
    Equip("[5, 0, 0]");
    auto& spell = Spell<Variants::TeleportSpell>(0);
    // Pressing begins the aiming, and the step lets the marker find the landing. The spell's own
    // transform is what moves, so it can be compared with the character's position.
    spell.SpellPointerDown();
    Step();
    ASSERT_NE(spell.Indicator(), nullptr);
    EXPECT_TRUE(spell.Indicator()->ActiveSelf());
    EXPECT_NEAR(spell.GetTransform().Position().z, row.Landed, 1e-4f) << "the marker shows the landing";
    EXPECT_NEAR(At().z, 0.0f, 1e-4f) << "aiming moves only the marker";
    spell.SpellPointerUp();
    EXPECT_NEAR(At().z, row.Landed, 1e-4f);
    EXPECT_NEAR(At().x, 0.0f, 1e-4f);
    EXPECT_NEAR(At().y, 0.0f, 1e-4f) << "it keeps its height";
    EXPECT_FALSE(spell.Indicator()->ActiveSelf());
    // The payment of 3 is taken on release, 5 - 3 = 2, and aiming itself makes no sound.
    EXPECT_FLOAT_EQ(ManaLeft(), 2);
    EXPECT_EQ(Count("Teleport"), 1);
}

// The wall at 7 stands beyond the length of 6, so it must not shorten the jump.
INSTANTIATE_TEST_SUITE_P(Table, TeleportTest,
                         ::testing::Values(TeleportCase{"a wall 4 away", 4.0f, 3.9f},
                                           TeleportCase{"nothing in reach", 0.0f, 6.0f},
                                           TeleportCase{"a wall past the reach", 7.0f, 6.0f}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(CastSpellTest, ATeleportWithoutManaSoundsAndShowsWhatIsMissingButDoesNotMove) {
    Equip("[5, 0, 0]");
    // Leaves 2 mana against a cost of 3, one too few.
    Model().Mana().ManaReduction(3);
    int missing = 0;
    Model().Mana().OnMissingMana.Subscribe([&](int value) { missing = value; });
    auto& spell = Spell<Variants::TeleportSpell>(0);
    spell.SpellPointerDown();
    Step();
    spell.SpellPointerUp();
    EXPECT_EQ(Count("Teleport"), 1);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(At(), glm::vec3(0.0f));
    EXPECT_FALSE(spell.Indicator()->ActiveSelf());
    EXPECT_EQ(spell.GetTransform().Position(), At()) << "the marker is back at the character";
    // A refused cast must not start the reload, or the player would wait 4 s for a jump that
    // didn't happen.
    EXPECT_TRUE(spell.IsReady());
}

TEST_F(CastSpellTest, ATeleportStillReloadingCastsNothingAndTakesNoMana) {
    Equip("[5, 0, 0]", R"([{"Type": 2, "IsUnlocked": true, "Level": 2}])");  // 9 mana
    auto& spell = Spell<Variants::TeleportSpell>(0);
    // Released without a press before it: the jump works out its landing on release and does not
    // depend on earlier aiming.
    spell.SpellPointerUp();
    const glm::vec3 first = At();
    StepFor(1.0f);
    // One second into the 4 s reload, so with 6 mana left it is the reload alone that stops this
    // cast.
    spell.SpellPointerUp();
    EXPECT_EQ(At(), first);
    EXPECT_FLOAT_EQ(ManaLeft(), 6) << "paid once";
    EXPECT_EQ(Count("Teleport"), 2) << "the sound goes with every release";
    // Together with the second before it this makes 4.1 s, just past the reload.
    StepFor(3.1f);
    spell.SpellPointerUp();
    EXPECT_NEAR(At().z, first.z + 6.0f, 1e-4f) << "ready again after 4 s";
    EXPECT_FLOAT_EQ(ManaLeft(), 3);
}

TEST_F(CastSpellTest, TheReloadCountsDownInGameTimeAndTheButtonWaitsForTheMana) {
    Equip("[5, 0, 0]");
    auto& spell = Spell<Variants::TeleportSpell>(0);
    std::vector<float> progress;
    std::vector<bool> usable;
    spell.OnReloadProgress.Subscribe([&](int, float value) { progress.push_back(value); });
    spell.OnInteractability.Subscribe([&](int, bool value) { usable.push_back(value); });
    Model().Mana().ManaReduction(1);  // 4 left: one cast leaves 1, short of the next
    spell.SpellPointerUp();
    ASSERT_FALSE(progress.empty());
    // The first report comes inside the cast itself and has already counted some time: one step of
    // 0.02 s would make it 3.98 / 4 = 0.995.
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_GT(progress.front(), 0.99f);
    EXPECT_EQ(usable, std::vector<bool>{false});
    StepFor(2.0f);
    const std::size_t reported = progress.size();
    const float halfway = progress.back();
    EXPECT_NEAR(halfway, 0.5f, 0.02f);
    Engine::Time::SetTimeScale(0);
    // Reports go on while time stands still, but with the same value, so both the number of
    // reports and the value are checked.
    Step(50);
    EXPECT_FLOAT_EQ(progress.back(), halfway) << "a stopped game stops the reload";
    EXPECT_GT(progress.size(), reported);
    Engine::Time::SetTimeScale(1);
    StepFor(2.1f);
    EXPECT_FLOAT_EQ(progress.back(), 0.0f);
    EXPECT_TRUE(spell.IsReady());
    // The reload is over but 1 mana can't pay for 3. The button's state is reported when it
    // changes and not every step, so the list still holds the one entry.
    EXPECT_EQ(usable, std::vector<bool>{false}) << "grey until the mana pays";
    // Fills the pool to 5 with no regeneration, and the next steps notice that the cast can be
    // paid.
    Model().Mana().SetTutorialMana(5, 0);
    Step(2);
    EXPECT_EQ(usable, (std::vector<bool>{false, true}));
}

struct ProgressCase {
    const char* Name;
    float Left;
    float Cooldown;
    float Progress;
};

class ReloadProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ReloadProgressTest, TheShareLeftIsClampedAndNeverUndefined) {
    EXPECT_EQ(BaseSpell::ReloadProgress(GetParam().Left, GetParam().Cooldown), GetParam().Progress);
}

// A share above 1 or below 0 is cut to the range, so 5 / 4 gives 1. With no reload the division
// would be 0 / 0, and with the negative one it would be a positive 0.02; both rows expect 0.
INSTANTIATE_TEST_SUITE_P(Table, ReloadProgressTest,
                         ::testing::Values(ProgressCase{"halfway", 2.0f, 4.0f, 0.5f},
                                           ProgressCase{"past the end", -0.5f, 4.0f, 0.0f},
                                           ProgressCase{"more than the reload", 5.0f, 4.0f, 1.0f},
                                           ProgressCase{"no reload", 0.0f, 0.0f, 0.0f},
                                           ProgressCase{"a negative reload", -0.02f, -1.0f, 0.0f}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(CastSpellTest, AHitWithBothTogglesOnCostsOneLifeAndSwitchesBothOff) {
    // The first slot gives acceleration id 0 and the second gives invulnerability id 1. Both are
    // paid on switching on, 4 of the 9 mana.
    Equip("[11, 6, 0]", R"([{"Type": 2, "IsUnlocked": true, "Level": 2}])");
    const int startLayer = Hero->Owner().Layer();
    auto& acceleration = Spell<Variants::AccelerateSpell>(0);
    auto& invulnerability = Spell<Variants::InvulnerableSpell>(1);
    acceleration.SpellPointerUp();
    invulnerability.SpellPointerUp();
    ASSERT_TRUE(acceleration.IsActive() && invulnerability.IsActive());
    // Both spells are off when this call returns, before any step and before the life is taken.
    Hero->Damage(1);
    EXPECT_FALSE(acceleration.IsActive());
    EXPECT_FALSE(invulnerability.IsActive());
    EXPECT_EQ(Audio.Muted.back(), "EffectSounds/Wind off");
    EXPECT_FLOAT_EQ(Model().Move().MovementSpeed(), 4);
    EXPECT_TRUE(Model().Move().IsCanMove());
    EXPECT_EQ(Hero->Owner().Layer(), startLayer) << "one immortality flag: the spell's switch-off came last";
    // Invulnerability going off ended the hit's immortality, yet the hit under way keeps this
    // contact, and any other during the death clip, at one life.
    Hero->Damage(1);
    StepFor(0.5f);
    Hero->Damage(1);
    // Long enough for the death clip's wait to end, so the life has been taken by now: 3 - 1 = 2.
    StepFor(3.0f);
    EXPECT_EQ(Model().Health().HealthCount(), 2);
}

} // namespace

namespace {

using GamePlay::Entities::Character::Projectiles::BaseProjectile;
using GamePlay::Entities::Character::Projectiles::ProjectileSpawner;

// The guns with the game's projectile templates in pools bound as the battle scene binds them.
class GunCastTest : public CastSpellTest {
protected:
    // All of this is in the constructor because a gun needs the spawner as soon as Equip builds
    // it. Each projectile kind gets a pool of its own named after the kind, the provider is made
    // from the pools, and the spawner draws on the provider. The spawner is bound under its
    // interface.
    GunCastTest() {
        Engine::GameObject& holder = Engine::GameObject::Create("ProjectilePools");
        Installers::Scenes::FactoriesInstaller::Pools pools;
        for (auto type : Content::ProjectileContent::Kinds()) {
            pools.push_back(&holder.AddComponent<Services::ObjectPool::MonoObjectPool>(
                GamePlay::Entities::Character::Projectiles::ProjectileTypeName(type),
                Content::ProjectileContent::ProjectileTemplate(type), false, Content::ProjectileContent::POOL_START_COUNT,
                nullptr));
        }
        Provider = Installers::Scenes::FactoriesInstaller::CreateFactoryProvider<BaseProjectile>(pools, Container);
        Spawner = std::make_unique<ProjectileSpawner>(*Provider);
        Container.Bind<ProjectileSpawner>().As<GamePlay::ISpawner<BaseProjectile>>().FromInstance(*Spawner);
    }

    // A still obstacle (a trap, or an enemy) of unit size on the enemies' layer, ready for timed effects.
    template <typename T = GamePlay::Entities::BaseObstacle>
    T& Obstacle(const std::string& name, const glm::vec3& position) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(GamePlay::Entities::Enemies::Skill::Activity::ACTIVE_LAYER_ID);
        object.AddComponent<Engine::BoxCollider>().Size = glm::vec3(1.0f);
        auto& obstacle = object.AddComponent<T>();
        // The activity is given before Initialize so that the obstacle is complete when it starts,
        // and the runner is handed over for its timed effects.
        obstacle.SetTemplate(GamePlay::Entities::Enemies::Skill::Activity({}, nullptr));
        obstacle.Construct(*Runner);
        // Calling through the base type reaches the base's Initialize() even where T declares a
        // member of the same name.
        static_cast<GamePlay::Entities::BaseObstacle&>(obstacle).Initialize();
        return obstacle;
    }

    static bool Flying(const BaseProjectile& projectile) { return projectile.Owner().ActiveSelf(); }
    long InFlight() const {
        long flying = 0;
        // The spawner's list keeps projectiles that have gone back to their pool, so those in
        // flight are told apart by being active.
        for (const BaseProjectile* projectile : Spawner->AllObject()) flying += Flying(*projectile) ? 1 : 0;
        return flying;
    }

    // Declared before the spawner, which is built from it, so the spawner is destroyed first.
    std::unique_ptr<Services::Factory::FactoryProvider<BaseProjectile>> Provider;
    std::unique_ptr<ProjectileSpawner> Spawner;
};

// Yaw in degrees of a world rotation, positive from +z toward +x.
float Yaw(const glm::quat& rotation) {
    // Turning +z by 90 degrees about the y axis gives +x, and atan2(1, 0) is 90 degrees.
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST_F(GunCastTest, AReductionOfThreeCostsOnceSoundsOnceAndFiresAFanFromTheMuzzle) {
    Equip("[9, 0, 0]");
    // Faces +x, so a gun that ignored the character's rotation and fired along +z would be
    // noticed.
    Hero->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& gun = Spell<Variants::ReductionSpell>(0);
    gun.SpellPointerDown();
    EXPECT_TRUE(Spawner->AllObject().empty()) << "a gun fires on release";
    gun.SpellPointerUp();
    EXPECT_FLOAT_EQ(ManaLeft(), 2) << "one payment of 3";
    EXPECT_EQ(Count("Fire"), 1);
    ASSERT_EQ(Spawner->AllObject().size(), 3u);
    // The fan is centred on the facing direction, with 11.25 degrees between neighbours: 78.75, 90
    // and 101.25.
    const float expected[] = {90 - 11.25f, 90, 90 + 11.25f};
    for (std::size_t i = 0; i < 3; ++i) {
        const BaseProjectile& projectile = *Spawner->AllObject()[i];
        EXPECT_EQ(projectile.Owner().Name, "ReductionProjectile");
        EXPECT_TRUE(Flying(projectile));
        EXPECT_NEAR(Yaw(projectile.GetTransform().Rotation()), expected[i], 1e-3f);
        // No step has run since the shot, so the projectiles must still be at the point they were
        // fired from.
        EXPECT_LT(glm::distance(projectile.GetTransform().Position(), gun.Point()->Position()), 1e-4f) << "from the muzzle";
    }
    EXPECT_GT(gun.Point()->Position().x, At().x) << "the muzzle is ahead of the character";
    EXPECT_FALSE(gun.IsReady());
}

TEST_F(GunCastTest, ProjectilesShrinkEveryEnemyOnTheirWayFlyOnAndArePooledAtTheWall) {
    Equip("[9, 0, 0]");
    Hero->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& near = Obstacle<GamePlay::Entities::Enemies::Enemy>("Near", {4, 0, 0});
    auto& far = Obstacle<GamePlay::Entities::Enemies::Enemy>("Far", {8, 0, 0});
    // Placed off the middle line so that the outer projectile at 78.75 degrees crosses it: at x =
    // 6 that one is about 6 * tan(11.25) = 1.2 to the side, within the trap's 0.5 to 1.5.
    auto& trap = Obstacle("Trap", {6, 0, 1});
    Wall("Wall", {14, 0, 0}, {1, 3, 20});
    Step();
    Spell<Variants::ReductionSpell>(0).SpellPointerUp();
    // At 1.2 units a step, 0.3 s covers 18 units, which is more than the way to the wall at 14.
    StepFor(0.3f);
    for (auto* enemy : {&near, &far}) {
        // The middle projectile passes through both enemies in a line. The far one can shrink only
        // if the near one did not stop it.
        EXPECT_NEAR(enemy->GetTransform().LocalScale.x, 0.5f, 1e-4f) << enemy->Owner().Name << " shrunk by half";
    }
    EXPECT_EQ(InFlight(), 0) << "all three back in their pool at the wall";
    EXPECT_FLOAT_EQ(trap.GetTransform().LocalScale.x, 1.0f) << "a trap is no enemy: it keeps its size";
    // The contact is heard after the step that found it: one step of 1.2 beyond the overlap at most.
    for (const BaseProjectile* projectile : Spawner->AllObject()) EXPECT_LT(projectile->GetTransform().Position().x, 14.5f + 1.2f);
    // Now 4.8 s after the shot, and the last half second brings it to 5.3 s. The hits fell within
    // the first 0.3 s, so both checks lie safely on their side of the 5 s.
    StepFor(4.5f);
    EXPECT_NEAR(near.GetTransform().LocalScale.x, 0.5f, 1e-4f) << "still shrunk within the 5 s";
    StepFor(0.5f);
    for (auto* enemy : {&near, &far}) EXPECT_FLOAT_EQ(enemy->GetTransform().LocalScale.x, 1.0f) << "whole again";
}

TEST_F(GunCastTest, TheDeactivationSwitchesAnObstacleOffForItsTime) {
    Equip("[4, 0, 0]");
    Hero->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& trap = Obstacle("Trap", {4, 0, 0});
    Step();
    // The base class is enough here, since the test needs nothing of the deactivation gun beyond
    // its release.
    Spell<BaseSpell>(0).SpellPointerUp();
    StepFor(0.3f);
    EXPECT_EQ(trap.Owner().Layer(), GamePlay::Entities::Enemies::Skill::Activity::INACTIVE_LAYER_ID) << "switched off";
    // The trap is hit within the first 0.1 s, so its 5 s end shortly after 5 s. This check is at
    // 4.9 s and the last one at 5.1 s.
    StepFor(4.6f);
    EXPECT_EQ(trap.Owner().Layer(), GamePlay::Entities::Enemies::Skill::Activity::INACTIVE_LAYER_ID);
    StepFor(0.2f);
    EXPECT_EQ(trap.Owner().Layer(), GamePlay::Entities::Enemies::Skill::Activity::ACTIVE_LAYER_ID) << "on again after 5 s";
}

TEST_F(GunCastTest, AProjectileLeavingTheMuzzleIsNotPooledByTheCharacter) {
    Equip("[9, 0, 0]");
    Spell<Variants::ReductionSpell>(0).SpellPointerUp();
    // One step is enough for a contact at the muzzle to be found and handled, had there been one.
    Step();
    EXPECT_EQ(InFlight(), 3) << "the character's touch returns pooled objects, but never a projectile";
}

TEST_F(GunCastTest, AProjectileThatHitsNothingIsPooledAfterTenSecondsOfGameTime) {
    Equip("[9, 0, 0]");
    Spell<Variants::ReductionSpell>(0).SpellPointerUp();
    // No walls or obstacles are set up, so nothing but the time limit can return the projectiles;
    // 9.9 s and 10.1 s bracket it.
    StepFor(9.9f);
    EXPECT_EQ(InFlight(), 3);
    StepFor(0.2f);
    EXPECT_EQ(InFlight(), 0);
}

} // namespace
