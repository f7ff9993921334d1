/*
 * Drives the tutorial popup inside a real UI root and checks which of its pieces show, what text
 * they carry and which taps get through to the controls beneath. A test calls Open first with its
 * own step table, because the other helpers read the popup pointer that Open sets. StartAction
 * then picks a step, NextMessage or a tap on the target panel moves through its messages, and the
 * fixture's click list and event counter record the result. The tests at the end work without that
 * fixture: they check the shipped step table and the exact error text given for tables that cannot
 * be used.
 */
#include "game/UI/UIWorld.h"

#include "Content/TutorialContent.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopup.h"
#include "UI/Popups/Variables/Tutorial/TutorialSpotlight.h"
#include "UI/WindowsConfig.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"
#include "engine/Localization/LocalizationSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Spotlight.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Content::TutorialContent;
using Content::UIContent;
using UI::Popups::PopupTypes;
using UI::Popups::Variables::Tutorial::MessageData;
using UI::Popups::Variables::Tutorial::PointerData;
using UI::Popups::Variables::Tutorial::TutorialPopup;
using UI::Popups::Variables::Tutorial::TutorialPopupStepType;
using UI::Popups::Variables::Tutorial::TutorialSpotlight;
using UI::Popups::Variables::Tutorial::TutorialStepData;
using Step = TutorialPopupStepType;

// The first flag tells a hint from an advisor message and the second asks for the panel that waits
// for a tap. The panel is on by default, so a test that wants taps to reach the controls must pass
// false.
MessageData Say(std::string key, bool panel = true) { return {false, panel, std::move(key)}; }
MessageData Hint(std::string key, bool panel = true) { return {true, panel, std::move(key)}; }
// The target is a name bound with SetPointerTarget, not a path in the scene, so a name nobody has
// bound is a valid value here.
PointerData Hand(std::string target) { return {false, std::move(target)}; }
PointerData Arrow(std::string target) { return {true, std::move(target)}; }

// Takes the shipped rows but drops the Tutorial one, which leaves that popup type free for the row
// that Open registers with the test's own steps.
UIContent::UIData WithoutTutorialRow() {
    UIContent::UIData data = UIContent::Load();
    std::erase_if(data.Popups, [](const UIContent::PopupRow& row) { return row.Type == PopupTypes::Tutorial; });
    return data;
}

// The game's Tutorial popup over a step table of the test's own, opened in the real UI root, and
// three controls beneath it on a screen-wide layer among the screens: "Left" and "Right" at a third and two thirds of
// the width, "Corner" pinned near the lower right, where the battle's spell buttons are.
class TutorialPopupTest : public ::testing::Test {
protected:
    TutorialPopupTest() {
        // Under the screens, so beneath every popup.
        Engine::GameObject& screens = *Engine::UITesting::FindByPath(World.Root(), UIContent::SCREENS_PARENT);
        auto& layer = Engine::RectTransform::Create("Controls", &screens.GetTransform());
        // The layer must fill its parent, since the controls' anchors are fractions of it: 1/3
        // means a third of the screen only when the layer is as wide as the screen.
        layer.Stretch();
        Left = &Control(layer, "Left", {1.0f / 3, 0.5f}, {0, 0});
        Right = &Control(layer, "Right", {2.0f / 3, 0.5f}, {0, 0});
        // The anchor is the lower right corner itself, so the negative x and positive y bring the
        // control back inside the screen. Its pixel position therefore depends on the window size,
        // which the resize test relies on.
        Corner = &Control(layer, "Corner", {1.0f, 0.0f}, {-260, 170});
        Strings.Load(Engine::LocalizationSystem::ContentFolder());
        // The tests compare displayed text with keys such as "Continue", which works because the
        // English entry reads the same as its key. Another locale would break those comparisons.
        Strings.SelectLocale("en");
    }

    Engine::RectTransform& Control(Engine::RectTransform& layer, const char* name, glm::vec2 anchor, glm::vec2 offset) {
        auto& rect = Engine::RectTransform::Create(name, &layer.GetTransform());
        // Both anchors are the same point, so nothing stretches and SizeDelta is the real size:
        // 140 by 140 canvas units at any window size.
        rect.AnchorMin = rect.AnchorMax = anchor;
        rect.AnchoredPosition = offset;
        rect.SizeDelta = {140, 140};
        rect.Owner().AddComponent<Engine::Image>();
        auto& button = rect.Owner().AddComponent<Engine::Button>();
        // The handler keeps the raw name pointer, not a copy of the text, so callers must pass a
        // string that lives as long as the button. The constructor passes literals.
        button.OnClick.Subscribe([this, name] { Clicked.push_back(name); });
        return rect;
    }

    // Registers a config holding just this popup, shows it, and binds the three controls before
    // any step starts. Call it once per test and before the other helpers. The steps are moved
    // into the template, and no step is running on return.
    TutorialPopup& Open(std::vector<TutorialStepData> steps) {
        World.Popups().OnConfigLoaded(std::make_shared<const UI::WindowsConfig>(
            std::vector<UI::Screens::ScreenModelData>{},
            std::vector<UI::Popups::PopupModelData>{
                {PopupTypes::Tutorial, TutorialContent::TutorialPopupTemplate(UIContent::UIStyle{}, std::move(steps)), false}}));
        World.Popups().ShowPopup(PopupTypes::Tutorial);
        Popup = dynamic_cast<TutorialPopup*>(World.Popups().GetPopup(PopupTypes::Tutorial));
        // The cast gives null when the popup is absent or of another type. Throwing fails the test
        // here instead of at a null pointer later.
        if (!Popup) throw std::runtime_error("no Tutorial popup");
        Popup->SetPointerTarget("Left", Left);
        Popup->SetPointerTarget("Right", Right);
        Popup->SetPointerTarget("Corner", Corner);
        // Counts every raise, so a test can tell an event raised once from one raised again.
        Popup->OnAllMessagesDisplayed.Subscribe([this] { ++AllDisplayed; });
        World.Frame();
        return *Popup;
    }

    // A path that finds nothing counts as not shown. An active object under an inactive parent is
    // not shown either, because the whole hierarchy is asked.
    bool Shown(const char* path) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(Popup->Owner(), path);
        return object && object->ActiveInHierarchy();
    }
    // Unlike Shown, this expects the path to exist and to carry a Text component.
    std::string Text(const char* path) {
        return Engine::UITesting::FindByPath(Popup->Owner(), path)->GetComponent<Engine::Text>()->Value;
    }
    // Which pieces show, in a fixed order, for a compact comparison.
    std::string Pieces() {
        std::string shown;
        // The order of this list is the order of words in the expected strings: an advisor with a
        // hand and its spotlight gives "Advisor Hand PointObject". Changing it means changing
        // those strings.
        for (const char* piece : {TutorialContent::ADVISOR, TutorialContent::HINT, TutorialContent::HAND,
                                  TutorialContent::ARROW, TutorialContent::POINT_OBJECT, TutorialContent::TARGET_PANEL}) {
            // The space goes before each piece except the first, so the result has no stray space
            // at either end.
            if (Shown(piece)) shown += std::string(shown.empty() ? "" : " ") + piece;
        }
        return shown.empty() ? "nothing" : shown;
    }
    // How far a pointer's tip is from the middle of a control's upper edge, in canvas units.
    float TipOff(const char* path, const Engine::RectTransform& control) {
        // Max().y is the upper edge because y grows upwards, and Center().x is its middle. The
        // distance covers both axes, so a tip that is right in height but off to one side still
        // fails.
        const Engine::Rect rect = control.CanvasRect();
        return glm::distance(PointerTip(path), glm::vec2(rect.Center().x, rect.Max().y));
    }
    glm::vec2 PointerTip(const char* path) {
        return Engine::UITesting::FindByPath(Popup->Owner(), path)->GetComponent<Engine::RectTransform>()->CanvasPosition();
    }
    Engine::Spotlight& Spot() {
        return *Engine::UITesting::FindByPath(Popup->Owner(), TutorialContent::POINT_OBJECT)->GetComponent<Engine::Spotlight>();
    }
    // Reads the value the material really holds, under the property name the spotlight code uses,
    // rather than the component's own Center.
    glm::vec4 SpotVector() { return Popup->PointMaterial()->GetVector(TutorialSpotlight::CENTER_PROPERTY); }
    // The hole's centre in screen pixels, as the overlay draws it.
    glm::vec2 HoleOnScreen() { return Spot().Center * World.Canvas->Owner().GetComponent<Engine::Canvas>()->ScaleFactor(); }
    static glm::vec2 OnScreen(const Engine::RectTransform& control) { return control.ScreenRect().Center(); }

    // Members are built in this order and destroyed in reverse, so the capture is already running
    // while World is built and still there while it is torn down.
    Engine::ScopedLogCapture Log;
    UITests::UIWorld World{WithoutTutorialRow()};
    Engine::LocalizationSystem Strings;
    // These point at controls living in World's scene. The fixture does not own them and must not
    // delete them.
    Engine::RectTransform* Left = nullptr;
    Engine::RectTransform* Right = nullptr;
    Engine::RectTransform* Corner = nullptr;
    // Null until Open has run.
    TutorialPopup* Popup = nullptr;
    std::vector<std::string> Clicked;
    int AllDisplayed = 0;
};

// A popup that is open but has no step must be transparent to input: the tap on Left passes
// through it and reaches the button.
TEST_F(TutorialPopupTest, OpenItShowsNothingAndTakesNoTap) {
    Open({{Step::Joystick, {Say("Continue")}, {Hand("Left")}}});
    EXPECT_EQ(Pieces(), "nothing");
    EXPECT_EQ(Popup->CurrentStep(), nullptr);
    EXPECT_TRUE(Engine::UITesting::Click(Left->Owner()));
    EXPECT_EQ(Clicked, std::vector<std::string>{"Left"});
}

TEST_F(TutorialPopupTest, TwoMessagesWithThePanelPassByTapsThenRaiseTheEventOnceAndTurnEverythingOff) {
    Open({{Step::FirstSafeZone, {Say("Continue"), Say("Restart")}, {}}});
    Popup->StartAction(Step::FirstSafeZone, false);
    EXPECT_EQ(Pieces(), "Advisor TargetPanel");
    // The result is false because Left did not receive the tap; the panel above it did.
    EXPECT_EQ(Text(TutorialContent::ADVISOR_TEXT), "Continue");
    // The panel covers every control while it waits.
    EXPECT_FALSE(Engine::UITesting::Click(Left->Owner()));
    EXPECT_TRUE(Clicked.empty());
    EXPECT_EQ(AllDisplayed, 0);
    // That same tap counted as a tap on the panel and moved the popup from message 0 to message 1.
    // One message is still to be read, so the event has not been raised.
    EXPECT_EQ(Popup->CurrentMessageIndex(), 1);
    World.Frame();
    EXPECT_EQ(Text(TutorialContent::ADVISOR_TEXT), "Restart");
    // This second tap goes past the last of the two messages, which ends the step: the event is
    // raised and the panel goes away with the advisor.
    ASSERT_TRUE(Engine::UITesting::Click(Popup->Owner(), TutorialContent::TARGET_PANEL));
    EXPECT_EQ(AllDisplayed, 1);
    EXPECT_EQ(Pieces(), "nothing");
    EXPECT_TRUE(Engine::UITesting::Click(Left->Owner()));
    EXPECT_EQ(Clicked, std::vector<std::string>{"Left"});
}

// Message is the only message of the second step, and Pieces is what must show once that step has
// started over the first one.
struct HintCase {
    const char* Name;
    MessageData Message;
    std::string Pieces;
};

class TutorialHintTest : public TutorialPopupTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(TutorialHintTest, AHintNeverWaitsForATapAndAnEmptyHintChangesNothing) {
    // The first step puts up the advisor without a panel, so each row starts from "Advisor" and
    // shows what its own message adds or removes. A hint adds "Hint" and leaves the advisor, even
    // when its panel flag is set.
    Open({{Step::Joystick, {Say("Continue", false)}, {}}, {Step::QuicklyMove, {GetParam().Message}, {}}});
    Popup->StartAction(Step::Joystick, false);
    Popup->StartAction(Step::QuicklyMove, false);
    EXPECT_EQ(Pieces(), GetParam().Pieces);
}

// The row names become test names, which may hold only letters, digits and underscores and must
// differ within the suite.
INSTANTIATE_TEST_SUITE_P(
    Hints, TutorialHintTest,
    ::testing::Values(HintCase{"WithPanelFlag", Hint("Skip", true), "Advisor Hint"},
                      HintCase{"WithoutPanelFlag", Hint("Skip", false), "Advisor Hint"},
                      HintCase{"Empty", Hint("", true), "Advisor"},
                      // An empty advisor message takes the advisor away.
                      HintCase{"EmptyAdvisorMessage", Say("", false), "nothing"}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.Name); });

TEST_F(TutorialPopupTest, AHintShowsItsTextInTheBubble) {
    Open({{Step::QuicklyMove, {Hint("Skip")}, {}}});
    Popup->StartAction(Step::QuicklyMove, false);
    EXPECT_EQ(Text(TutorialContent::HINT_TEXT), "Skip");
}

// Pointers are paired with messages by index. With one message only index 0 is reached, so the
// hand at Left shows and the pointers at Right and Corner never do. NextMessage then ends the
// step.
TEST_F(TutorialPopupTest, OneMessageWithThreePointersOnlyEverShowsPointerZero) {
    Open({{Step::TeleportSpell, {Say("Continue", false)}, {Hand("Left"), Hand("Right"), Arrow("Corner")}}});
    Popup->StartAction(Step::TeleportSpell, false);
    EXPECT_EQ(Pieces(), "Advisor Hand PointObject");
    EXPECT_LT(TipOff(TutorialContent::HAND, *Left), 0.01f);
    Popup->NextMessage();
    EXPECT_EQ(Pieces(), "nothing");
    EXPECT_EQ(AllDisplayed, 1);
}

// The reverse case: pointer 0 belongs to message 0, and messages 1 and 2 have no pointer at their
// index. The arrow must go away together with its spotlight instead of staying from the first
// message.
TEST_F(TutorialPopupTest, ThreeMessagesWithOnePointerShowNoPointerFromTheSecondOn) {
    Open({{Step::TeleportSpell, {Say("Continue", false), Say("Restart", false), Say("Skip", false)}, {Arrow("Right")}}});
    Popup->StartAction(Step::TeleportSpell, false);
    EXPECT_EQ(Pieces(), "Advisor Arrow PointObject");
    EXPECT_LT(TipOff(TutorialContent::ARROW, *Right), 0.01f);
    Popup->NextMessage();
    EXPECT_EQ(Pieces(), "Advisor");
    Popup->NextMessage();
    EXPECT_EQ(Pieces(), "Advisor");
    EXPECT_EQ(Text(TutorialContent::ADVISOR_TEXT), "Skip");
}

// A step without messages leaves the advisor and panel untouched, so those of FirstDeath remain
// when the second argument is false. The hand is at Corner, pointer 0, and not at Left. The step
// with neither list then clears everything.
TEST_F(TutorialPopupTest, AStepWithoutMessagesShowsPointerZeroAndOneWithNeitherTurnsEverythingOff) {
    Open({{Step::Joystick, {}, {Hand("Corner"), Hand("Left")}}, {Step::QuicklyMove, {}, {}},
          {Step::FirstDeath, {Say("Continue")}, {}}});
    Popup->StartAction(Step::FirstDeath, false);
    Popup->StartAction(Step::Joystick, false);
    EXPECT_EQ(Pieces(), "Advisor Hand PointObject TargetPanel") << "the previous step's advisor and panel stay";
    EXPECT_LT(TipOff(TutorialContent::HAND, *Corner), 0.01f);
    Popup->StartAction(Step::QuicklyMove, false);
    EXPECT_EQ(Pieces(), "nothing");
}

TEST_F(TutorialPopupTest, APointerAtTheScreenCentreOfA1000By600ScreenGivesTheSpotQuarterAndSixth) {
    // The size is set before the control is made and the popup opened, so the first layout already
    // uses 1000 by 600.
    Engine::Screen::SetSize(1000, 600);
    auto& centre = Engine::RectTransform::Create("Centre", &World.Root().GetTransform());
    centre.SizeDelta = {50, 50};
    Open({{Step::DeactivateSpell, {Say("Continue", false)}, {Hand("Centre")}}});
    // Open binds only its own three controls, so this one is bound here, before the step that
    // points at it starts.
    Popup->SetPointerTarget("Centre", &centre);
    // Confirms the starting point first: if the control is not at pixel (500, 300), the expected
    // spot values below mean nothing.
    ASSERT_NEAR(glm::distance(OnScreen(centre), glm::vec2(500, 300)), 0.0f, 0.01f);
    Popup->StartAction(Step::DeactivateSpell, false);
    const glm::vec4 spot = SpotVector();
    EXPECT_FLOAT_EQ(spot.x, 0.25f);
    EXPECT_NEAR(spot.y, 0.1667f, 1e-4f);
    EXPECT_EQ(spot.z, 0.0f);
    EXPECT_EQ(spot.w, 0.0f);
}

// A window size in pixels.
struct SizeCase {
    int Width;
    int Height;
};

class TutorialSpotlightSizeTest : public TutorialPopupTest, public ::testing::WithParamInterface<SizeCase> {};

// Compares the hole with the control in pixels, to within half a pixel, before and after a resize.
// The step is not started again in between, so the popup has to follow the control by itself.
TEST_P(TutorialSpotlightSizeTest, TheHoleSitsOnThePointedControlAndFollowsItWhenTheWindowChanges) {
    Open({{Step::DeactivateSpell, {Say("Continue", false)}, {Hand("Corner")}}});
    Popup->StartAction(Step::DeactivateSpell, false);
    World.Frame();
    const glm::vec2 before = OnScreen(*Corner);
    EXPECT_NEAR(glm::distance(HoleOnScreen(), before), 0.0f, 0.5f);

    Engine::Screen::SetSize(GetParam().Width, GetParam().Height);
    // The resize takes effect in the layout and the spotlight during a frame, so positions are
    // read only after one has run.
    World.Frame();
    const glm::vec2 after = OnScreen(*Corner);
    EXPECT_NEAR(glm::distance(HoleOnScreen(), after), 0.0f, 0.5f) << "at " << after.x << ", " << after.y;
    EXPECT_LT(TipOff(TutorialContent::HAND, *Corner), 0.01f);
    // The lit control takes a tap; the others are under the overlay.
    EXPECT_TRUE(Engine::UITesting::Click(Corner->Owner()));
    // Left lies outside the hole, where the overlay takes the tap. The click list checked next
    // proves that Corner alone was reached.
    EXPECT_FALSE(Engine::UITesting::Click(Left->Owner()));
    EXPECT_EQ(Clicked, std::vector<std::string>{"Corner"});
    // The hole covers the control, not much more.
    const float scale = World.Canvas->Owner().GetComponent<Engine::Canvas>()->ScaleFactor();
    // The control is 140 canvas units wide, so the radius must lie between 70 and 140 units. Below
    // 70 the hole would not reach the control's sides. Both bounds are scaled to pixels, so they
    // hold at every window size.
    EXPECT_GE(Spot().Radius * scale, Corner->ScreenRect().Size().x * 0.5f);
    EXPECT_LE(Spot().Radius * scale, Corner->ScreenRect().Size().x);
}

// The sizes run from portrait (720 by 1280) to very wide (2560 by 1080), so both the canvas scale
// and the control's place on the screen change.
INSTANTIATE_TEST_SUITE_P(Windows, TutorialSpotlightSizeTest,
                         ::testing::Values(SizeCase{1920, 1080}, SizeCase{1000, 600}, SizeCase{1280, 1024},
                                           SizeCase{720, 1280}, SizeCase{2560, 1080}));

// The second argument of StartAction clears what is showing before the new step begins. Without it
// the advisor would stay beside the hint, as the hint cases above show.
TEST_F(TutorialPopupTest, StartingFirstSafeZoneWithTurnOffClearsThePreviousPointersFirst) {
    Open({{Step::DeactivateSpell, {Say("Continue", false)}, {Hand("Left")}},
          {Step::FirstSafeZone, {Hint("Skip")}, {}}});
    Popup->StartAction(Step::DeactivateSpell, false);
    EXPECT_EQ(Pieces(), "Advisor Hand PointObject");
    Popup->StartAction(Step::FirstSafeZone, true);
    EXPECT_EQ(Pieces(), "Hint");
    EXPECT_EQ(Popup->CurrentStep()->StepType, Step::FirstSafeZone);
}

// With no current step there is nothing to advance, so the index stays 0 and, above all, the event
// is not raised: a listener would otherwise take it for a finished step.
TEST_F(TutorialPopupTest, NextMessageBeforeAnyStepChangesNothing) {
    Open({{Step::FirstSafeZone, {Say("Continue"), Say("Restart")}, {}}});
    Popup->NextMessage();
    EXPECT_EQ(Pieces(), "nothing");
    EXPECT_EQ(Popup->CurrentStep(), nullptr);
    EXPECT_EQ(Popup->CurrentMessageIndex(), 0);
    EXPECT_EQ(AllDisplayed, 0);
}

// An unknown step is reported through the log and not by an exception. The popup stays without a
// step, so the NextMessage that follows must also do nothing.
TEST_F(TutorialPopupTest, OverAnEmptyTableAStepIsAWarningAndNextMessageChangesNothing) {
    Open({});
    Popup->StartAction(Step::Joystick, false);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Warning, "Invalid step type"));
    Popup->NextMessage();
    EXPECT_EQ(Pieces(), "nothing");
    EXPECT_EQ(Popup->CurrentStep(), nullptr);
    EXPECT_EQ(AllDisplayed, 0);
}

// The failed lookup must not touch any state. The popup is first moved to message 1, because an
// index of 0 afterwards would reveal a step that had been restarted or reset.
TEST_F(TutorialPopupTest, AStepTheTableLacksLeavesTheCurrentStepAsItWas) {
    Open({{Step::FirstDeath, {Say("Continue"), Say("Restart")}, {}}});
    Popup->StartAction(Step::FirstDeath, false);
    Popup->NextMessage();
    Popup->StartAction(Step::QuicklyMove, false);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Warning, "Invalid step type"));
    EXPECT_EQ(Popup->CurrentStep()->StepType, Step::FirstDeath);
    EXPECT_EQ(Popup->CurrentMessageIndex(), 1);
    EXPECT_EQ(Pieces(), "Advisor TargetPanel");
}

TEST_F(TutorialPopupTest, APointerAtAControlNotBoundShowsNeitherPointerNorSpotlight) {
    // Open binds no control called "Joystick", so the pointer has nowhere to go. The message
    // itself still appears.
    Open({{Step::TeleportSpell, {Say("Continue", false)}, {Hand("Joystick")}},
          {Step::DeactivateSpell, {Say("Continue", false)}, {Arrow("Left")}}});
    Popup->StartAction(Step::TeleportSpell, false);
    EXPECT_EQ(Pieces(), "Advisor");
    // A control gone with its screen counts as not bound.
    Popup->SetPointerTarget("Left", nullptr);
    Popup->StartAction(Step::DeactivateSpell, false);
    EXPECT_EQ(Pieces(), "Advisor");
}

TEST_F(TutorialPopupTest, AControlBoundWhileItsMessageIsShownIsPointedAtThenButNotOnceTheStepIsOver) {
    // Pointer 0 names "Joystick" and pointer 1 names "Stick", and neither is bound yet. Only
    // message 0 is shown, so binding "Stick" must not bring up a pointer.
    Open({{Step::Joystick, {Say("Continue", false), Say("Restart", false)}, {Hand("Joystick"), Hand("Stick")}}});
    Popup->StartAction(Step::Joystick, false);
    EXPECT_EQ(Pieces(), "Advisor");
    // Another control, or this one's name on a message not shown, changes nothing.
    Popup->SetPointerTarget("Stick", Right);
    EXPECT_EQ(Pieces(), "Advisor");
    Popup->SetPointerTarget("Joystick", Left);
    EXPECT_EQ(Pieces(), "Advisor Hand PointObject");
    EXPECT_LT(TipOff(TutorialContent::HAND, *Left), 0.01f);
    World.Frame();
    EXPECT_NEAR(glm::distance(HoleOnScreen(), OnScreen(*Left)), 0.0f, 0.5f);

    // Unbinding first makes the last call a new binding again, the same call that brought the hand
    // up above. The difference is that the step has been turned off in between, so nothing may
    // appear.
    Popup->SetPointerTarget("Joystick", nullptr);
    Popup->StartAction(Step::Joystick, false);
    Popup->DisableTutorialElements();
    Popup->SetPointerTarget("Joystick", Left);
    EXPECT_EQ(Pieces(), "nothing");
}

TEST_F(TutorialPopupTest, DisableTutorialElementsLeavesTheHintAlone) {
    Open({{Step::QuicklyMove, {Hint("Skip")}, {Hand("Left")}}});
    Popup->StartAction(Step::QuicklyMove, false);
    EXPECT_EQ(Pieces(), "Hint Hand PointObject");
    // Takes away the pointer and its spotlight but not the bubble, which has its own timer.
    Popup->DisableTutorialElements();
    EXPECT_EQ(Pieces(), "Hint");
    // The bubble hides itself in game time.
    World.Run(3.0f);
    EXPECT_EQ(Pieces(), "nothing");
}

// The second hint replaces the text but does not restart the timer. It comes at 1.0 s, so a
// restarted timer would hide the bubble only at 3.5 s.
TEST_F(TutorialPopupTest, TwoHintsOneSecondApartHideTwoAndAHalfSecondsAfterTheFirst) {
    Open({{Step::QuicklyMove, {Hint("Skip")}, {}}, {Step::InvulnerabilitySpellStarted, {Hint("Continue")}, {}}});
    Popup->StartAction(Step::QuicklyMove, false);
    World.Run(1.0f);
    Popup->StartAction(Step::InvulnerabilitySpellStarted, false);
    EXPECT_EQ(Text(TutorialContent::HINT_TEXT), "Continue");
    // 1.0 + 1.4 gives 2.4 s, just before the first hide is due.
    World.Run(1.4f);
    EXPECT_EQ(Pieces(), "Hint") << "2.4 s after the first";
    // The first hide starts at 2.5 s and takes the state playing then (0.2 s).
    World.Run(0.35f);
    EXPECT_EQ(Pieces(), "nothing") << "2.75 s after the first";
}

TEST_F(TutorialPopupTest, ATableWithAStepTwiceCannotBeBuilt) {
    // This popup stands alone, outside the scene: the duplicate check belongs to SetSteps and
    // needs no UI. The table parser refuses duplicates separately, with its own error.
    TutorialPopup popup;
    EXPECT_THROW(popup.SetSteps({{Step::Joystick, {}, {}}, {Step::Joystick, {}, {}}}), std::invalid_argument);
}

// ---- the shipped step table and registration

TEST(TutorialPopupContent, TheWindowRowAsksForNoDimmer) {
    const UIContent::UIData data = UIContent::Load();
    auto row = std::find_if(data.Popups.begin(), data.Popups.end(),
                            [](const UIContent::PopupRow& r) { return r.Type == PopupTypes::Tutorial; });
    // Must stop the test here, since the next line reads through the iterator.
    ASSERT_NE(row, data.Popups.end());
    EXPECT_FALSE(row->UseTotalFader);
}

TEST(TutorialPopupContent, TheBattlesStepsPointAtTheirControlsAndTheirTextsAreInBothTables) {
    Engine::ScopedLogCapture log;
    const std::vector<TutorialStepData> steps = TutorialContent::LoadSteps();
    Engine::LocalizationSystem strings;
    strings.Load(Engine::LocalizationSystem::ContentFolder());
    // A null Target means the step must have no pointers at all, not that its pointer goes
    // unchecked.
    struct Expected {
        Step Type;
        const char* Target;
    };
    const Expected battle[] = {{Step::Joystick, TutorialContent::JOYSTICK_TARGET},
                               {Step::DeactivateSpell, TutorialContent::DEACTIVATION_TARGET},
                               {Step::TeleportSpell, TutorialContent::TELEPORTATION_TARGET},
                               {Step::StartInvulnerabilitySpell, TutorialContent::INVULNERABILITY_TARGET},
                               {Step::InvulnerabilitySpellStarted, nullptr},
                               {Step::FirstSafeZone, nullptr},
                               {Step::FirstDeath, nullptr},
                               {Step::QuicklyMove, nullptr}};
    for (const Expected& expected : battle) {
        const std::string name(*Engine::EnumToName(expected.Type));
        auto step = std::find_if(steps.begin(), steps.end(), [&](const TutorialStepData& s) { return s.StepType == expected.Type; });
        // These two stop the test, as the checks that follow read through the iterator; the step's
        // name tells which row failed.
        ASSERT_NE(step, steps.end()) << name;
        ASSERT_FALSE(step->MessagesData.empty()) << name;
        if (expected.Target) {
            ASSERT_FALSE(step->PointerData.empty()) << name;
            // Only the first pointer is compared, because it is the one shown with the first
            // message.
            EXPECT_EQ(step->PointerData.front().PointerPosition, expected.Target) << name;
        } else {
            EXPECT_TRUE(step->PointerData.empty()) << name;
        }
        for (const MessageData& message : step->MessagesData) {
            for (const char* locale : {"en", "ru"}) {
                strings.SelectLocale(locale);
                // An entry may exist and still be blank, so both are checked, in each locale.
                EXPECT_TRUE(strings.HasEntry("GoogleSheet", message.Message)) << name << " " << locale;
                EXPECT_FALSE(strings.GetLocalizedString("GoogleSheet", message.Message).empty()) << name << " " << locale;
            }
        }
    }
    // The steps the player does something for wait for it, not for a tap.
    for (const TutorialStepData& step : steps) {
        // This loop covers the whole table and not just the battle list. A panel over the first
        // message would take the very tap or drag the pointer asks for.
        if (!step.PointerData.empty()) {
            EXPECT_FALSE(step.MessagesData.front().IsActivateTargetPanel);
        }
    }
}

// Fault is the complete error text, not a part of it.
struct FaultCase {
    const char* Name;
    const char* Json;
    const char* Fault;
};

class TutorialStepsFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TutorialStepsFaultTest, AStepTableThatCannotBeShownIsRefusedNamingItsRow) {
    try {
        TutorialContent::ParseSteps(Engine::JsonText::Parse(GetParam().Json));
        // Reached only when parsing succeeds. An exception of another type is not caught below, so
        // it fails the test too.
        FAIL() << "accepted";
    } catch (const Engine::JsonError& error) {
        // Exact comparison, so the row path is checked along with the reason. Rows count from
        // zero: when the second of two Joystick rows is the duplicate, the text names Steps[1].
        EXPECT_EQ(std::string(error.what()), GetParam().Fault);
    }
}

// The last case has no row to blame, so its text names only the missing key.
INSTANTIATE_TEST_SUITE_P(
    Faults, TutorialStepsFaultTest,
    ::testing::Values(
        FaultCase{"UnknownStep", R"({"Steps": [{"StepType": "Dance"}]})", "Steps[0]: StepType: unknown step Dance"},
        FaultCase{"StepTwice", R"({"Steps": [{"StepType": "Joystick"}, {"StepType": "Joystick"}]})",
                  "Steps[1]: StepType: Joystick is in the table twice"},
        FaultCase{"PointerWithoutTarget", R"({"Steps": [{"StepType": "Joystick", "PointerData": [{"IsArrow": true}]}]})",
                  "Steps[0]: PointerData[0]: a pointer names its control in PointerPosition"},
        FaultCase{"NoSteps", R"({})", "Steps: missing"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

} // namespace
