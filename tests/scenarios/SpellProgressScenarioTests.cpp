// The real start-up reads the player's spell progress: a first start builds it without writing
// it, and records saved before start-up (as the configuration screen will save them) are what
// the game holds once at the menu.
#include "support/PastFirstRun.h"
#include "GameRuntime.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "Installers/ProjectContext.h"
#include "Services/Storage/StorageService.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/UI/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
using GamePlay::Entities::Character::Spell::Data::SpellsDataService;
using Record = GamePlay::Entities::Character::Spell::Data::SpellData;
using Type = CharacterSpellType;

constexpr float FRAME = 1.0f / 60.0f;

// Each test starts the real game in a sandboxed data folder, ticks it until the main menu is the
// active scene and then questions the spell service that start-up filled. Records meant to be
// found must be saved through Storage before Game.Start, since start-up is what reads them. The
// files and the log are checked afterwards, to show that reading neither writes nor complains.
class SpellProgressScenario : public ::testing::Test {
protected:
    // The body runs after the members below are built, but before any test calls Game.Start.
    SpellProgressScenario() { Engine::Screen::SetSize(1920, 1080); }

    // Ticks up to 10 s of game frames, about 600, and returns false if the menu never comes; the
    // name is checked before each tick, so no frame runs once it is reached.
    bool ReachMenu() {
        for (float t = 0; t < 10; t += FRAME) {
            if (App.Scenes().ActiveScene().Name() == "MainMenu") return true;
            App.Tick(FRAME);
        }
        return false;
    }

    SpellsDataService& Spells() { return Installers::ProjectContext::Instance()->Container().Resolve<SpellsDataService>(); }

    // Types in slot order. An empty slot is still an entry, of type Nothing, so the result keeps
    // its three places.
    std::vector<Type> Slots() {
        std::vector<Type> types;
        for (const auto* spell : Spells().SelectedConfigSpells()) types.push_back(spell->Type());
        return types;
    }

    // Members are built in this order and destroyed in reverse, so the sandbox is in place before
    // storage and the game exist and outlives them both.
    Engine::ScopedPlatformSandbox Sandbox;
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    Services::Storage::StorageService Storage;
    Engine::Application App;
    GameRuntime Game{App, false};
};

TEST_F(SpellProgressScenario, AFirstStartHoldsEverySpellAtLevelOneAndWritesNoSpellRecord) {
    Game.Start();
    ASSERT_TRUE(ReachMenu());
    const auto& records = Spells().SpellsData();
    ASSERT_EQ(records.size(), 11u);
    const std::vector<Type> base{Type::Speed, Type::MaxMana, Type::ManaRegen, Type::Health};
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The first four records are the unlocked base spells in a fixed order; the other seven
        // start locked, and their order is left open.
        const bool isBase = i < base.size();
        if (isBase) {
            EXPECT_EQ(records[i].Type, base[i]);
        }
        EXPECT_EQ(records[i].IsUnlocked, isBase) << i;
        EXPECT_EQ(records[i].Level, 1) << i;
    }
    EXPECT_EQ(Slots(), (std::vector<Type>{Type::Nothing, Type::Nothing, Type::Nothing}));
    EXPECT_TRUE(Spells().EquippedSpells().empty());
    EXPECT_FALSE(std::filesystem::exists(Sandbox.DataFolder() / "Spells"));
    EXPECT_FALSE(std::filesystem::exists(Sandbox.DataFolder() / "SelectedSpecialSpells"));
}

TEST_F(SpellProgressScenario, RecordsSavedBeforeStartUpAreWhatTheGameHolds) {
    Storage.SaveText("Spells", R"([{"Type": 5, "IsUnlocked": true, "Level": 3}, {"Type": 1, "IsUnlocked": true, "Level": 2}])");
    // Slot 0 is empty, 5 is the teleport stored as unlocked above, and 8 has no stored record, so
    // its slot is expected to come back as Nothing.
    Storage.SaveText("SelectedSpecialSpells", "[0, 5, 8]");
    // Drops what was logged so far, so that the checks at the end cover start-up alone.
    Log->Clear();

    Game.Start();
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(Spells().GetSpellDataByType(Type::Teleportation), (Record{Type::Teleportation, true, 3}));
    EXPECT_EQ(Spells().GetSpellDataByType(Type::Speed), (Record{Type::Speed, true, 2}));
    // Spells the record lacks start as on a first start, after the stored ones.
    ASSERT_EQ(Spells().SpellsData().size(), 11u);
    // The two stored records take indexes 0 and 1. Speed is among them and is not added again, so
    // the first one filled in is MaxMana.
    EXPECT_EQ(Spells().SpellsData()[2], (Record{Type::MaxMana, true, 1}));
    EXPECT_EQ(Spells().GetSpellDataByType(Type::Reduction), (Record{Type::Reduction, false, 1}));
    EXPECT_EQ(Slots(), (std::vector<Type>{Type::Nothing, Type::Teleportation, Type::Nothing}));
    // Unlike the slots, the equipped list leaves out empty places: three slots give one spell.
    ASSERT_EQ(Spells().EquippedSpells().size(), 1u);
    EXPECT_EQ(Spells().EquippedSpells()[0]->Type(), Type::Teleportation);
    // Read, not rewritten.
    EXPECT_EQ(Storage.LoadText("SelectedSpecialSpells"), "[0, 5, 8]");
    // Emptying the slot that held 8 is expected to pass without a warning.
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Warning, "[Spells]"));
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, "[Spells]"));
}

} // namespace
