/*
 * Checks the battle HUD's spell buttons: how equipped spells fill them, when a pointer reaches the
 * spell, how the reload overlay follows progress, and what the colour tells. The fixture shows the
 * HUD and keeps its spells panel; after Equip the tests mostly work on the first button. Two
 * switches meet in many of them: the button's own usable state, and the tutorial's block, which
 * freezes that state against ordinary changes. The order of setting them therefore matters, and
 * tables of cases run through the combinations.
 */
#include "game/UI/BattleUIWorld.h"
#include "support/CaseName.h"

#include "UI/Screens/Battle/SpellButton.h"
#include "UI/Screens/Battle/SpellsPanel.h"

#include "engine/UI/Image.h"

#include <gtest/gtest.h>

using namespace BattleUITests;
using GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig;
using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
using UI::Screens::Battle::SpellButton;

namespace {

// The battle world is a base class, so it is complete by the time the constructor asks it for the
// HUD and binds Panel to the panel found there.
class SpellButtonTest : public ::testing::Test, public BattleUIWorld {
protected:
    SpellButtonTest() : Panel(*ShowHud().SpellsPanel()) {}

    // Teleportation and reduction equipped (an empty slot between them takes no button).
    void Equip() {
        // The order of the list decides the buttons: teleportation gets button 0 and reduction
        // button 1, which the tests count on.
        Panel.Initialize({CharacterSpellConfig(CharacterSpellType::Teleportation, "Arrow", "", 0, {}, {}),
                          CharacterSpellConfig(CharacterSpellType::Reduction, "Diamond", "", 0, {}, {})});
        World.Frame();
    }
    // The index must lie within the panel's fixed row of buttons, whether or not a spell sits
    // there; an empty button exists but is inactive.
    SpellButton& Button(int i) { return *Panel.Spells()[static_cast<std::size_t>(i)]; }
    glm::vec4 Colour(int i) { return Button(i).Icon()->Color; }

    UI::Screens::Battle::SpellsPanel& Panel;
};

TEST_F(SpellButtonTest, EachEquippedSpellGetsTheNextButtonAndTheRestStayEmpty) {
    for (SpellButton* button : Panel.Spells()) EXPECT_FALSE(button->Owner().ActiveSelf()) << "empty slots at first";
    Equip();
    EXPECT_TRUE(Button(0).Owner().ActiveSelf());
    EXPECT_EQ(Button(0).SpellType(), CharacterSpellType::Teleportation);
    EXPECT_EQ(Button(1).SpellType(), CharacterSpellType::Reduction);
    EXPECT_EQ(Button(1).Icon()->SpriteName, Button(1).BlockImage()->SpriteName) << "the overlay shows the same icon";
    EXPECT_EQ(Button(0).Icon()->SpriteName, "Arrow") << "the catalogue's icon";
    EXPECT_EQ(Button(1).Icon()->SpriteName, "Diamond");
    EXPECT_FALSE(Button(2).Owner().ActiveSelf());
    // Compares addresses, so the lookup has to return the panel's own button; a type that is not
    // equipped gives null.
    EXPECT_EQ(Panel.GetSpellWithType(CharacterSpellType::Reduction), &Button(1));
    EXPECT_EQ(Panel.GetSpellWithType(CharacterSpellType::Acceleration), nullptr);
}

struct PressCase {
    const char* Name;
    bool Interactable;
    bool UltraBlock;
    // Whether a press is expected to raise its events.
    bool Raised;
};

// SpellButtonTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SpellButtonPressTest : public SpellButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SpellButtonPressTest, APressReachesTheSpellOnlyWhileTheButtonIsUsable) {
    const PressCase& row = GetParam();
    Equip();
    SpellButton& button = Button(0);
    button.ChangeButtonInteractable(row.Interactable);
    // Set after the state, so the block freezes what the line before has chosen. The block alone
    // does not stop a press: a button that was usable stays usable under it.
    button.IsUltraBlock = row.UltraBlock;
    std::vector<std::string> raised;
    button.OnButtonDown.Subscribe([&] { raised.push_back("down"); });
    button.OnButtonUp.Subscribe([&] { raised.push_back("up"); });
    button.OnButtonClick.Subscribe([&] { raised.push_back("click"); });
    // The click has to find the button even when it is unusable, so an empty list means that the
    // button held the events back.
    ASSERT_TRUE(Engine::UITesting::Click(button.Owner()));
    // All three in this order or none at all: a press must not come through in part.
    const std::vector<std::string> expected = row.Raised ? std::vector<std::string>{"down", "up", "click"}
                                                         : std::vector<std::string>{};
    EXPECT_EQ(raised, expected);
}

// gtest allows just letters, digits and underscores in a case's name, so the readable texts go
// through CaseName, here and in the tables below.
INSTANTIATE_TEST_SUITE_P(States, SpellButtonPressTest,
                         ::testing::Values(PressCase{"usable", true, false, true},
                                           PressCase{"usable under the tutorial's block", true, true, true},
                                           PressCase{"unusable", false, false, false},
                                           PressCase{"unusable under the tutorial's block", false, true, false}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

enum class Operation { Down, Up, Click };

// The spell's own switch comes after the tutorial's block: the block keeps the state it froze.
struct GateCase {
    const char* Name;
    bool Interactable;   // the state before the block
    bool UltraBlock;
    Operation Pointer;
    const char* Raised;  // the event raised, or "" for none
};

class SpellButtonGateTest : public SpellButtonTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SpellButtonGateTest, EachPointerOperationPassesOnlyWhileTheButtonIsUsable) {
    const GateCase& row = GetParam();
    Equip();
    SpellButton& button = Button(0);
    button.ChangeButtonInteractable(row.Interactable);
    button.IsUltraBlock = row.UltraBlock;
    // Tries to flip the state. Without the block it succeeds, with the block it is ignored, so the
    // button ends up usable exactly when Interactable and UltraBlock are equal: true and false
    // gives unusable, true and true stays usable.
    button.ChangeButtonInteractable(!row.Interactable);
    // Events are appended, so an extra one would spoil the comparison as much as a missing one.
    std::string raised;
    button.OnButtonDown.Subscribe([&] { raised += "down"; });
    button.OnButtonUp.Subscribe([&] { raised += "up"; });
    button.OnButtonClick.Subscribe([&] { raised += "click"; });
    Engine::PointerEventData pointer;
    // Calls the handlers directly, one per case. An up or a click arrives here without a down
    // before it, which shows that each handler checks the state for itself.
    switch (row.Pointer) {
    case Operation::Down: button.OnPointerDown(pointer); break;
    case Operation::Up: button.OnPointerUp(pointer); break;
    case Operation::Click: button.OnPointerClick(pointer); break;
    }
    EXPECT_EQ(raised, row.Raised);
}

// Twelve rows: both starting states, with and without the block, for each of the three operations.
INSTANTIATE_TEST_SUITE_P(
    Table, SpellButtonGateTest,
    ::testing::Values(GateCase{"usable made unusable, down", true, false, Operation::Down, ""},
                      GateCase{"usable made unusable, up", true, false, Operation::Up, ""},
                      GateCase{"usable made unusable, click", true, false, Operation::Click, ""},
                      GateCase{"unusable made usable, down", false, false, Operation::Down, "down"},
                      GateCase{"unusable made usable, up", false, false, Operation::Up, "up"},
                      GateCase{"unusable made usable, click", false, false, Operation::Click, "click"},
                      GateCase{"usable kept by the block, down", true, true, Operation::Down, "down"},
                      GateCase{"usable kept by the block, up", true, true, Operation::Up, "up"},
                      GateCase{"usable kept by the block, click", true, true, Operation::Click, "click"},
                      GateCase{"unusable kept by the block, down", false, true, Operation::Down, ""},
                      GateCase{"unusable kept by the block, up", false, true, Operation::Up, ""},
                      GateCase{"unusable kept by the block, click", false, true, Operation::Click, ""}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

struct ReloadCase {
    const char* Name;
    float Progress;
    bool OverlayShown;
};

class SpellButtonReloadTest : public SpellButtonTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(SpellButtonReloadTest, TheOverlayGoesOnlyOnceTheReloadIsDone) {
    const ReloadCase& row = GetParam();
    Equip();
    SpellButton& button = Button(0);
    // Begins from a reload under way, so the finished cases have to take the overlay down and not
    // just find it hidden.
    button.ReloadSpell(0.5f);
    button.ReloadSpell(row.Progress);
    EXPECT_EQ(button.BlockImage()->Owner().ActiveSelf(), row.OverlayShown);
    // The fill takes the progress as given even when the overlay is hidden.
    EXPECT_FLOAT_EQ(button.BlockImage()->FillAmount, row.Progress);
}

// 0.99999994 is the largest float below 1 and already counts as done, while 0.999 does not, so the
// comparison with 1 must allow for rounding but no more than that.
INSTANTIATE_TEST_SUITE_P(Table, SpellButtonReloadTest,
                         ::testing::Values(ReloadCase{"done", 1.0f, false}, ReloadCase{"almost done", 0.999f, true},
                                           ReloadCase{"started", 0.0f, true},
                                           ReloadCase{"done within a float's rounding", 0.99999994f, false}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(SpellButtonTest, TheColourTellsReadyRunningAndUnusable) {
    Equip();
    SpellButton& button = Button(0);
    // The colour of a ready button, the yardstick for the rest of the test.
    const glm::vec4 start = Colour(0);
    button.ToggleButton(true);
    const glm::vec4 running = Colour(0);
    EXPECT_NE(running, start);
    button.ToggleButton(false);
    EXPECT_EQ(Colour(0), start);

    button.ChangeButtonInteractable(false);
    // Remembered to show below that the block keeps the colour as well as the state.
    const glm::vec4 unusable = Colour(0);
    EXPECT_NE(unusable, start);
    EXPECT_FALSE(button.IsInteractable());

    // The tutorial's block freezes both the state and the colour against the spell's own changes.
    button.IsUltraBlock = true;
    button.ChangeButtonInteractable(true);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(Colour(0), unusable);

    // The tutorial itself still gets through: a toggle look leaves the state alone...
    button.TutorialChangeButtonInteractable(true, true);
    EXPECT_EQ(Colour(0), running);
    EXPECT_FALSE(button.IsInteractable());
    // Ending the toggle look gives the ready colour although the button is still unusable, as this
    // call changes the look and not the state.
    button.TutorialChangeButtonInteractable(false, true);
    EXPECT_EQ(Colour(0), start);
    // ...a plain one sets it.
    button.TutorialChangeButtonInteractable(true, false);
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_EQ(Colour(0), start);
}

TEST_F(SpellButtonTest, TheReloadOverlayFillsAndGoesOnceTheReloadIsDone) {
    Equip();
    SpellButton& button = Button(0);
    // Being active belongs to the object and the fill to the image on it, so the two are read from
    // different places.
    Engine::GameObject& overlay = button.BlockImage()->Owner();
    button.ReloadSpell(0.25f);
    EXPECT_TRUE(overlay.ActiveSelf());
    EXPECT_FLOAT_EQ(button.BlockImage()->FillAmount, 0.25f);
    button.ReloadSpell(0.999f);
    EXPECT_TRUE(overlay.ActiveSelf());
    button.ReloadSpell(1.0f);
    EXPECT_FALSE(overlay.ActiveSelf());
    // Goes back to the start before the rounding case, as a new reload would.
    button.ReloadSpell(0.0f);
    button.ReloadSpell(0.99999994f);
    EXPECT_FALSE(overlay.ActiveSelf()) << "within a float's rounding of done";
}

} // namespace
