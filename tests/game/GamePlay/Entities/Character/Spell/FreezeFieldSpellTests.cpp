// The freeze field's cycle on a character of the game's template: it opens along the template's
// grow curve, holds, closes along its shrink curve and hides, in game time.
#include "game/GamePlay/Entities/Character/CharacterTestWorld.h"
#include "support/CaseName.h"

#include "Content/SpellContent.h"
#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldControl.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldSpell.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"

#include "engine/Scene/GameObject.h"

#include <memory>

namespace {

using namespace CharacterTests;
using Character::Spell::Config::CharacterSpellCollection;
using Character::Spell::Data::SpellsDataService;
using Character::Spell::FieldsSpell::FreezeFieldSpell;
using Type = CharacterSpellType;

// One value per list, as these spells have a single level here. Mana has a maximum of 5 and
// regenerates by 0, so only casts change it and a test can count them: two casts at 1 mana leave
// 3.
std::vector<CharacterSpellConfig> Bases() {
    return {
        CharacterSpellConfig(Type::Speed, "Play", "", 0, {}, {SpellData(SpellDataType::Speed, {4}), SpellData(SpellDataType::Rotation, {360})}),
        CharacterSpellConfig(Type::MaxMana, "Star", "", 0, {}, {SpellData(SpellDataType::MaxMana, {5})}),
        CharacterSpellConfig(Type::ManaRegen, "Gear", "", 0, {},
                             {SpellData(SpellDataType::ManaRegenValue, {0}), SpellData(SpellDataType::ManaRegenTime, {2})}),
        CharacterSpellConfig(Type::Health, "Heart", "", 0, {}, {SpellData(SpellDataType::Count, {3})}),
    };
}

// Level 1 grows for 1 s, level 2 not at all; both hold 2 s, shrink 1 s, radius 2, 1 mana, 0.5 s reload.
std::vector<CharacterSpellConfig> Specials() {
    // Each list holds one value per level, so a second entry belongs to level 2, and the single 10
    // is the price of the one upgrade. Added up, a cast lasts 1 + 2 + 1 = 4 s at level 1 and 0 + 2
    // + 1 = 3 s at level 2.
    return {CharacterSpellConfig(Type::FreezingField, "Drop", "", 5, {10},
                                 {SpellData(SpellDataType::ManaCost, {1, 1}), SpellData(SpellDataType::Cooldown, {0.5f, 0.5f}),
                                  SpellData(SpellDataType::FreezeTime, {1, 1}), SpellData(SpellDataType::GrowTime, {1, 0}),
                                  SpellData(SpellDataType::ShrinkTime, {1, 1}),
                                  SpellData(SpellDataType::DelayTimeInMaxSize, {2, 2}),
                                  SpellData(SpellDataType::FieldRadius, {2, 2})})};
}

// Puts the freeze field in a character's first slot and reads its state off the field's scene
// object. A test calls Equip first, then casts with SpellPointerUp and moves time on with StepFor.
class FreezeFieldCycle : public CharacterWorld {
protected:
    FreezeFieldSpell& Equip(int level) {
        // The templates and both stored records have to be in place before Init and MakeCharacter,
        // which make the equipped spell from them. Type 10 is the stored number of FreezingField:
        // once in the first slot, once in the record that carries the level.
        Catalogue.SetSpellTemplates(Content::SpellContent::SpellTemplates());
        Storage.Records["SelectedSpecialSpells"] = "[10, 0, 0]";
        Storage.Records["Spells"] = R"([{"Type": 10, "IsUnlocked": true, "Level": )" + std::to_string(level) + "}]";
        Progress = std::make_unique<SpellsDataService>(Catalogue, Storage, Tutorial);
        Progress->Init();
        Hero = &MakeCharacter(Bases(), 1.9f, glm::vec3(0.0f), Progress.get());
        Step();
        // The cast to a reference throws if slot 0 holds another kind of spell, so a wrong setup
        // stops here and not in a later check.
        return dynamic_cast<FreezeFieldSpell&>(*Hero->CharacterModel()->Spells().at(0).Get());
    }
    float Width(FreezeFieldSpell& spell) { return spell.Field()->GetTransform().GetLocalScale().x; }
    bool Shown(FreezeFieldSpell& spell) { return spell.Field()->Owner().ActiveSelf(); }

    // Members are destroyed in reverse order, so Progress goes before the Catalogue and Tutorial
    // it was built from; keep it below them.
    CharacterSpellCollection Catalogue{3, {2, 4, 6}, CharacterSpellConfig(Type::Nothing, "Ring", "", 0, {}, {}), Bases(), Specials()};
    GamePlay::GameModes::Tutorial::TutorialConfig Tutorial;
    std::unique_ptr<SpellsDataService> Progress;
    Character::CharacterControl* Hero = nullptr;
};

struct WidthCase {
    const char* Name;
    int Level;
    float At;     // seconds after the cast
    float Width;  // x and z scale then; -1: hidden
};

class FreezeFieldWidths : public FreezeFieldCycle, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(FreezeFieldWidths, FollowTheCurvesInGameTime) {
    const WidthCase& row = GetParam();
    FreezeFieldSpell& spell = Equip(row.Level);
    ASSERT_FALSE(Shown(spell));
    EXPECT_FLOAT_EQ(Width(spell), 0.0f) << "flat until cast";
    spell.SpellPointerUp();
    StepFor(row.At);
    // A negative width stands for a finished cycle: the field must be hidden and also back at 0,
    // as it was before the cast.
    if (row.Width < 0) {
        EXPECT_FALSE(Shown(spell));
        EXPECT_FLOAT_EQ(Width(spell), 0.0f);
        return;
    }
    EXPECT_TRUE(Shown(spell));
    // The shrink loses 2 units in 1 s, so 0.05 lets a step land about 0.025 s off the exact time.
    EXPECT_NEAR(Width(spell), row.Width, 0.05f);
}

// The template's grow curve reads 0.75 halfway and 1 at its end; the shrink runs straight.
INSTANTIATE_TEST_SUITE_P(
    Table, FreezeFieldWidths,
    ::testing::Values(WidthCase{"halfway through the growth", 1, 0.5f, 1.5f}, WidthCase{"held at full size", 1, 2.0f, 2.0f},
                      WidthCase{"halfway through the shrink", 1, 3.5f, 1.0f}, WidthCase{"still up just before 4 s", 1, 3.9f, 0.2f},
                      WidthCase{"hidden after 4 s", 1, 4.1f, -1},
                      WidthCase{"no growth: flat while held", 2, 1.5f, 0.0f},
                      WidthCase{"no growth: a size only while shrinking", 2, 2.5f, 1.0f},
                      WidthCase{"no growth: hidden after 3 s", 2, 3.1f, -1}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(FreezeFieldCycle, ACastWhileTheFieldIsUpPaysAndReloadsButTheCycleGoesOn) {
    FreezeFieldSpell& spell = Equip(1);
    spell.SpellPointerUp();
    // 1 s is past the 0.5 s reload but well inside the 4 s cycle, so the second cast is accepted
    // while the field is up.
    StepFor(1.0f);
    ASSERT_TRUE(spell.IsReady());
    spell.SpellPointerUp();
    EXPECT_FLOAT_EQ(Hero->CharacterModel()->Mana().ManaValue(), 3.0f) << "paid twice";
    EXPECT_FALSE(spell.IsReady()) << "reloading";
    // This reaches 3.9 s after the first cast, and the 0.2 s below reaches 4.1 s. A cycle
    // restarted by the second cast would run until 5 s and still be showing then.
    StepFor(2.9f);
    EXPECT_TRUE(Shown(spell)) << "3.9 s after the first cast";
    StepFor(0.2f);
    EXPECT_FALSE(Shown(spell)) << "it ended with the first cast's cycle";
    // The second cast plays its sound too, although it leaves the running cycle alone.
    EXPECT_EQ(std::count(Audio.Played.begin(), Audio.Played.end(), "EffectSounds/FreezeField"), 2);
}

TEST_F(FreezeFieldCycle, TheRingShowsWhileHeldAtTheFieldsSizeTimesThreeAndAHalf) {
    FreezeFieldSpell& spell = Equip(1);
    ASSERT_FALSE(spell.Indicator()->ActiveSelf());
    // 3.5 times the radius of 2 is 7, and the ring has that size before it is first shown.
    EXPECT_FLOAT_EQ(spell.Indicator()->GetTransform().GetLocalScale().x, 7.0f);
    spell.SpellPointerDown();
    EXPECT_TRUE(spell.Indicator()->ActiveSelf());
    spell.SpellPointerUp();
    EXPECT_FALSE(spell.Indicator()->ActiveSelf());
}

} // namespace
