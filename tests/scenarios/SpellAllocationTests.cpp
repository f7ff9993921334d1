// Level 1 of the shipped campaign with spells equipped, as the configuration screen will save
// them: once the pools are warm (every pooled projectile and dome has been out once), a fan, a
// dome and a freeze field cast from the Battle screen's buttons, and the frames while they fly,
// grow and go back, make no heap allocation; nor do steady frames with a toggle on.
#include "support/CampaignDriver.h"

#include "Content/ProjectileContent.h"
#include "Content/SpellContent.h"
#include "GamePlay/Entities/Character/Projectiles/BaseProjectile.h"
#include "GamePlay/Entities/Character/Spell/BaseSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/GunSpell.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/BaseField.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldSpell.h"
#include "GamePlay/Entities/Character/Spell/ToggleSpell.h"
#include "GamePlay/ISpawner.h"
#include "Services/Storage/StorageService.h"
#include "UI/Screens/Battle/BattleScreen.h"

#include "bench/AllocationCounter.h"
#include "engine/UI/UISystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Spell = GamePlay::Entities::Character::Spell;
using GamePlay::Entities::Character::Projectiles::BaseProjectile;
using Spell::FieldsSpell::BaseField;

constexpr int SPELL_FINGER = 1;

class SpellAllocationScenario : public ::testing::Test, public TestSupport::CampaignDriver {
protected:
    // The spells of `types` (catalogue numbers) at level 1, equipped in that order.
    void Begin(const std::vector<int>& types) {
        std::string spells = "[";
        std::string slots = "[";
        for (std::size_t i = 0; i < 3; ++i) {
            const int type = i < types.size() ? types[i] : 0;
            if (type) {
                if (spells.size() > 1) spells += ", ";
                spells += R"({"Type": )" + std::to_string(type) + R"(, "IsUnlocked": true, "Level": 1})";
            }
            slots += (i ? ", " : "") + std::to_string(type);
        }
        Services::Storage::StorageService storage;
        storage.SaveText("Spells", spells + "]");
        storage.SaveText("SelectedSpecialSpells", slots + "]");
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(PlayLevel(1));
        Hud = dynamic_cast<UI::Screens::Battle::BattleScreen*>(Screen(ScreenTypes::Battle));
        ASSERT_NE(Hud, nullptr);
        ASSERT_EQ(Hero().CharacterModel()->Spells().size(), types.size());
        // Face along the corridor, then stand.
        Hold({1.0f, 0.0f});
        RunFor(0.3f);
        Hold({0.0f, 0.0f});
        RunFor(0.3f);
    }

    Engine::GameObject& ButtonObject(int slot) {
        const std::string path = std::string(Content::BattleUIContent::SPELLS) + "/Slot" + std::to_string(slot) + "/Button";
        Engine::GameObject* found = Engine::UITesting::FindByPath(Hud->Owner(), path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Press and release with the second finger, a frame apart; what both frames allocate is
    // counted in `count`.
    long Tap(int slot) {
        const glm::vec2 at = Engine::UITesting::ScreenCenter(ButtonObject(slot));
        AllocationCounter::Scope count;
        Engine::UISystem::Current()->PointerDown(at, SPELL_FINGER);
        App.Tick(Frame);
        Engine::UISystem::Current()->PointerUp(at, SPELL_FINGER);
        App.Tick(Frame);
        return count.Count();
    }
    Spell::BaseSpell& SpellAt(std::size_t id) { return *Hero().CharacterModel()->Spells().at(id).Get(); }
    // Until the spell can be cast again: reloaded, and the mana pays for it.
    bool Ready(std::size_t id) {
        Spell::BaseSpell& spell = SpellAt(id);
        return RunUntil([&] { return spell.IsReady() && Hero().CharacterModel()->Mana().IsEnoughMana(spell.ManaCost()); }, 60);
    }
    void RunFor(float seconds) { RunUntil([] { return false; }, seconds); }
    // Frames for `seconds`, counted.
    long CountFor(float seconds) {
        AllocationCounter::Scope count;
        RunFor(seconds);
        return count.Count();
    }
    std::size_t Flying() {
        std::size_t flying = 0;
        for (BaseProjectile* projectile : Battle().Resolve<GamePlay::ISpawner<BaseProjectile>>().AllObject()) {
            flying += projectile->Owner().ActiveInHierarchy();
        }
        return flying;
    }

    UI::Screens::Battle::BattleScreen* Hud = nullptr;
};

// The catalogue's numbers of the spells equipped.
constexpr int REDUCTION = 9;
constexpr int DOME = 7;
constexpr int FREEZE_FIELD = 10;
constexpr int ACCELERATION = 11;

TEST_F(SpellAllocationScenario, AFanADomeAndAFreezeFieldFromWarmPoolsMakeNoHeapAllocation) {
    Begin({REDUCTION, DOME, FREEZE_FIELD});
    auto& projectiles = Battle().Resolve<GamePlay::ISpawner<BaseProjectile>>();
    auto& domes = Battle().Resolve<GamePlay::ISpawner<BaseField>>();
    auto& freeze = dynamic_cast<Spell::FieldsSpell::FreezeFieldSpell&>(SpellAt(2));
    // Warm: every pooled projectile and dome has been out once, and the freeze field has run.
    const int fan = static_cast<int>(dynamic_cast<Spell::Variants::GunSpell&>(SpellAt(0)).Count());
    ASSERT_GT(fan, 1);
    for (int i = 0; i * fan < Content::ProjectileContent::POOL_START_COUNT; ++i) {
        ASSERT_TRUE(Ready(0));
        Tap(0);
        RunFor(1.0f);
    }
    for (int i = 0; i < Content::SpellContent::FIELD_POOL_COUNT; ++i) {
        ASSERT_TRUE(Ready(1));
        Tap(1);
    }
    ASSERT_TRUE(Ready(2));
    Tap(2);
    ASSERT_TRUE(RunUntil([&] { return !freeze.IsFieldRunning(); }, 10));

    ASSERT_TRUE(Ready(0));
    const std::size_t fired = projectiles.AllObject().size();
    EXPECT_EQ(Tap(0), 0) << "heap allocations of a fan's press and release";
    ASSERT_EQ(projectiles.AllObject().size(), fired + static_cast<std::size_t>(fan)) << "the fan flew";
    EXPECT_EQ(CountFor(1.5f), 0) << "heap allocations while the fan flies and its projectiles go back";

    ASSERT_TRUE(Ready(1));
    const std::size_t dropped = domes.AllObject().size();
    EXPECT_EQ(Tap(1), 0) << "heap allocations of a dome's cast";
    ASSERT_EQ(domes.AllObject().size(), dropped + 1) << "the dome dropped";
    EXPECT_EQ(CountFor(1.0f), 0) << "heap allocations while the dome stands";

    ASSERT_TRUE(Ready(2));
    EXPECT_EQ(Tap(2), 0) << "heap allocations of the freeze field's cast";
    ASSERT_TRUE(freeze.IsFieldRunning());
    EXPECT_EQ(CountFor(5.0f), 0) << "heap allocations while the field grows, holds, shrinks and hides";
    EXPECT_FALSE(freeze.IsFieldRunning()) << "its whole cycle was counted";
}

TEST_F(SpellAllocationScenario, SteadyFramesWithSpellsEquippedAndAToggleOnMakeNoHeapAllocation) {
    Begin({REDUCTION, ACCELERATION, FREEZE_FIELD});
    auto& acceleration = dynamic_cast<Spell::ToggleSpell&>(SpellAt(1));
    // Once on and off, so that what its first switch makes is made.
    Tap(1);
    ASSERT_TRUE(acceleration.IsActive());
    Tap(1);
    ASSERT_FALSE(acceleration.IsActive());
    ASSERT_TRUE(Ready(1));
    RunFor(1.0f);

    EXPECT_EQ(CountFor(1.0f), 0) << "heap allocations of steady frames with spells equipped";
    EXPECT_EQ(Tap(1), 0) << "heap allocations of switching the toggle on";
    ASSERT_TRUE(acceleration.IsActive());
    AllocationCounter::Scope count;
    Hold({0.0f, 1.0f});
    RunFor(1.0f);  // walking, the toggle paying its mana as it goes
    Hold({0.0f, 0.0f});
    RunFor(1.0f);  // standing
    EXPECT_EQ(count.Count(), 0) << "heap allocations of steady frames with the toggle on";
    EXPECT_TRUE(acceleration.IsActive()) << "it stayed on while counted";
}

} // namespace
