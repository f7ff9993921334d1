/*
 * Drives toggles, sliders, scroll views and input fields through simulated pointer, text and key
 * input, and checks their values along with the events they report. Callbacks write to lists owned
 * by the test classes, so the order of events and the absence of unwanted ones can both be
 * compared. Changes through the WithoutNotify setters must move the state but leave those lists
 * alone. Where a widget refreshes its look, glides or clamps its layout over time, a test runs
 * frames before looking.
 */
#include "UIFixture.h"

#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "engine/UI/UITesting.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

class UIWidgetTest : public UIFixture {
protected:
    Toggle& MakeToggle(std::string name, float x) {
        auto& toggle = ImageAt(name, Root, {x, 100, 100, 100}).Owner().AddComponent<Toggle>();
        // The name is captured by value because the callback outlives this call.
        toggle.OnValueChanged.Subscribe([this, name](bool on) { Events.push_back(name + (on ? ":on" : ":off")); });
        return toggle;
    }

    std::vector<std::string> Events;
};

TEST_F(UIWidgetTest, ToggleGroupSwitchesTheOldToggleOffBeforeTheNewOneOn) {
    auto& group = Root.AddComponent<ToggleGroup>();
    auto& first = MakeToggle("first", 100);
    auto& second = MakeToggle("second", 300);
    auto& third = MakeToggle("third", 500);
    for (Toggle* toggle : {&first, &second, &third}) toggle->SetGroup(&group);
    first.SetIsOn(true);
    // Switching the first toggle on has reported an event of its own, which is dropped so that
    // only the click's effects are compared.
    Events.clear();

    UITesting::Click(Root, "second");
    EXPECT_EQ(Events, (std::vector<std::string>{"first:off", "second:on"}));
    UITesting::Click(Root, "second");  // the one on stays on without switch-off
    // Code is held to the same rule as a click: while switching off is not allowed, the group
    // refuses to let its last active toggle go.
    second.SetIsOn(false);
    EXPECT_TRUE(second.IsOn());
    EXPECT_EQ(Events.size(), 2u);

    Events.clear();
    // The group still switches second off, but that change is as silent as the one on third, so
    // the list stays empty.
    third.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&third});

    // From here a click on the active toggle may leave the group with none on.
    group.AllowSwitchOff = true;
    UITesting::Click(Root, "third");
    EXPECT_EQ(Events, (std::vector<std::string>{"third:off"}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UIWidgetTest, ToggleJoiningAGroupWhileOnSwitchesTheOthersOff) {
    auto& group = Root.AddComponent<ToggleGroup>();
    auto& old = MakeToggle("old", 100);
    old.SetGroup(&group);
    old.SetIsOn(true);
    auto& joining = MakeToggle("joining", 300);
    // Switched on before it has a group, so nothing happens to old until the two meet in
    // SetGroup().
    joining.SetIsOnWithoutNotify(true);
    auto& checkmark = ImageAt("Check", joining.Owner(), {0, 0, 10, 10});
    joining.Checkmark = &checkmark;
    Events.clear();
    joining.SetGroup(&group);
    // The newcomer wins. Only old reports, since the joining toggle's value does not change.
    EXPECT_EQ(Events, (std::vector<std::string>{"old:off"}));
    // The checkmark was assigned after the toggle went on, and the next frame brings its alpha in
    // line.
    Frame();
    EXPECT_EQ(checkmark.Tint().w, 1.0f);
    GameObject::Destroy(joining.Owner());
    Frame();
    // A destroyed toggle must leave the group, or the list would keep a dangling pointer.
    EXPECT_EQ(group.Toggles(), std::vector<Toggle*>{&old});
}

TEST_F(UIWidgetTest, AHiddenWindowsWidgetsKeepTheirLookUntilShownAgain) {
    auto& window = MakeCanvas("Window");
    auto& toggle = ImageAt("Toggle", window, {100, 100, 100, 100}).Owner().AddComponent<Toggle>();
    Frame();
    auto* canvas = window.GetComponent<Canvas>();
    canvas->SetEnabled(false);
    toggle.Interactable = false;
    Frame();
    // The toggle is no longer interactable, but under a disabled canvas it does not refresh, so
    // the old tint stays until the canvas is shown.
    EXPECT_EQ(toggle.Owner().GetComponent<Image>()->Tint(), toggle.NormalColor);

    canvas->SetEnabled(true);
    Frame();
    EXPECT_EQ(toggle.Owner().GetComponent<Image>()->Tint(), toggle.DisabledColor);
}

TEST_F(UIWidgetTest, SliderTakesTheValueUnderThePointer) {
    auto& image = ImageAt("Slider", Root, {100, 100, 400, 40});
    auto& slider = image.Owner().AddComponent<Slider>();
    slider.MaxValue = 10;
    slider.WholeNumbers = true;
    auto& fill = RectTransform::Create("Fill", &image.GetTransform());
    fill.Stretch();
    slider.FillRect = &fill;
    std::vector<float> values;
    slider.OnValueChanged.Subscribe([&](float value) { values.push_back(value); });

    UITesting::Drag({100 + 400 * 0.26f, 120}, {100 + 400 * 0.28f, 120}, 1);  // 2.6 and 2.8 round to 3
    // The track spans x 100..500 for values 0..10. A press at 150 gives 50 / 400 * 10 = 1.25,
    // rounded to 1, and 900 lies past the end, so it is held at 10. In the next drag 450 gives
    // 8.75, rounded to 9, and -50 is held at 0.
    UITesting::Drag({150, 120}, {900, 300}, 1);
    UITesting::Drag({450, 120}, {-50, 120}, 1);
    // The first drag adds a single 3: moving from 2.6 to 2.8 does not change the rounded value, so
    // it is not reported again.
    EXPECT_EQ(values, (std::vector<float>{3, 1, 10, 9, 0}));
    EXPECT_EQ(fill.AnchorMax.x, 0.0f);

    slider.SetValueWithoutNotify(7.4f);
    EXPECT_EQ(slider.Value(), 7.0f);
    // The fill shows the value through its right anchor, 7 / 10, even when the change is not
    // reported.
    EXPECT_FLOAT_EQ(fill.AnchorMax.x, 0.7f);
    slider.Interactable = false;
    UITesting::Drag({150, 120}, {200, 120});
    EXPECT_EQ(slider.Value(), 7.0f);
    EXPECT_EQ(values.size(), 5u);
}

class UIScrollTest : public UIWidgetTest {
protected:
    // Builds a 400-high viewport with 1000-high content hung from its upper edge, which leaves 600
    // units to scroll. The content starts at canvas y -600..400, so the item at 900..1000 inside
    // it shows at y 300..400.
    UIScrollTest() {
        auto& viewport = ImageAt("Scroll", Root, {0, 0, 400, 400});
        Scroll = &viewport.Owner().AddComponent<ScrollRect>();
        Content = &RectTransform::Create("Content", &viewport.GetTransform());
        Content->AnchorMin = {0, 1};
        Content->AnchorMax = {1, 1};
        Content->Pivot = {0.5f, 1};
        Content->SizeDelta = {0, 1000};
        Scroll->Content = Content;
        Scroll->Horizontal = false;
        Scroll->OnValueChanged.Subscribe([this](glm::vec2 position) { Positions.push_back(position); });
        ItemButton = &ImageAt("Item", Content->Owner(), {0, 900, 400, 100}).Owner().AddComponent<Button>();
        ItemButton->OnClick.Subscribe([this] { ++Clicks; });
    }

    // The content's upper edge in canvas units: 400 when scrolled to the top, 1000 at the very
    // bottom.
    float Top() const { return Content->CanvasRect().Max().y; }

    ScrollRect* Scroll;
    RectTransform* Content;
    Button* ItemButton;
    std::vector<glm::vec2> Positions;
    int Clicks = 0;
};

TEST_F(UIScrollTest, DraggingMovesTheContentWithinItsEndsOnTheEnabledAxis) {
    EXPECT_FLOAT_EQ(Scroll->VerticalNormalizedPosition(), 1.0f);
    UITesting::Drag({200, 350}, {260, 450});  // starts on the item: a scroll, not a click
    // Once the press turns into a drag the scroll view takes it over, so the button is released
    // without a click.
    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(ItemButton->IsPressed());
    EXPECT_NEAR(Top(), 500, 1e-3f);
    // The position runs from 1 at the top to 0 at the bottom, and 100 of the 600 units have been
    // scrolled.
    EXPECT_NEAR(Scroll->VerticalNormalizedPosition(), 1.0f - 100.0f / 600.0f, 1e-5f);
    EXPECT_NEAR(Content->CanvasRect().X, 0, 1e-3f);  // horizontal scrolling is off

    // A pull of 1900 units is far more than the 500 left, so the content stops with its lower edge
    // on the viewport's.
    UITesting::Drag({200, 100}, {200, 2000});
    EXPECT_NEAR(Top(), 1000, 1e-3f);
    EXPECT_FLOAT_EQ(Scroll->VerticalNormalizedPosition(), 0.0f);
    UITesting::Drag({200, 300}, {200, -3000});
    EXPECT_FLOAT_EQ(Scroll->VerticalNormalizedPosition(), 1.0f);
    ASSERT_FALSE(Positions.empty());
    EXPECT_FLOAT_EQ(Positions.back().y, 1.0f);

    UITesting::Click(Content->Owner(), "Item");
    EXPECT_EQ(Clicks, 1);
}

TEST_F(UIScrollTest, ContentOutsideTheViewportCannotBePressed) {
    ImageAt("Below", Content->Owner(), {0, 100, 400, 100}).Owner().AddComponent<Button>().OnClick.Subscribe([this] { ++Clicks; });
    EXPECT_FALSE(UITesting::Click(Content->Owner(), "Below"));  // 600 units under the viewport's top
    // At 0 the content's lower edge meets the viewport's, which puts this button at canvas y
    // 100..200, in view.
    Scroll->SetVerticalNormalizedPosition(0);
    EXPECT_TRUE(UITesting::Click(Content->Owner(), "Below"));
    EXPECT_EQ(Clicks, 1);
}

TEST_F(UIScrollTest, SettingThePositionReportsItAndAReleasedDragGlidesToAStop) {
    Scroll->SetNormalizedPosition({0.3f, 0.5f});
    EXPECT_NEAR(Scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);
    ASSERT_EQ(Positions.size(), 1u);
    Scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(Positions.size(), 1u);  // no change, no report

    glm::vec2 pointer(200, 200);
    Ui.PointerDown(pointer);
    // A frame after each move gives the scroll view elapsed time to measure a speed over; without
    // frames there would be nothing to glide with.
    for (int i = 0; i < 5; ++i) {
        pointer.y += 20;
        Ui.PointerMove(pointer);
        Frame();
    }
    Ui.PointerUp(pointer);
    // Read before any further frame, so whatever moves afterwards comes from inertia alone.
    float released = Top();
    Frame();
    float afterOne = Top();
    EXPECT_GT(afterOne, released);
    EXPECT_GT(Scroll->Velocity().y, 0.0f);
    App.TickFor(5.0f);
    EXPECT_EQ(Scroll->Velocity(), glm::vec2(0.0f));
    float rest = Top();
    Frame();
    // An exact comparison: once stopped, the content must not creep by even a rounding error.
    EXPECT_EQ(Top(), rest);
    EXPECT_LE(rest, 1000.0f + 1e-3f);

    Scroll->Inertia = false;
    // The same kind of drag with inertia off must leave no speed behind.
    UITesting::Drag({200, 200}, {200, 150});
    Frame();
    EXPECT_EQ(Scroll->Velocity(), glm::vec2(0.0f));
}

TEST_F(UIScrollTest, AHiddenScrollViewDoesNoLayoutUntilShownAgain) {
    auto* canvas = Root.GetComponent<Canvas>();
    canvas->SetEnabled(false);
    // Pushed past its top end: a shown scroll view would clamp it back in its next frame.
    Content->AnchoredPosition.y = -300;
    Frame();
    EXPECT_EQ(Content->AnchoredPosition.y, -300);
    EXPECT_TRUE(Positions.empty());

    canvas->SetEnabled(true);
    Frame();
    // The content's top was at 100 after the push, and the first shown frame brings it back to the
    // viewport's top at 400.
    EXPECT_NEAR(Top(), 400, 1e-3f);
    EXPECT_FLOAT_EQ(Scroll->VerticalNormalizedPosition(), 1.0f);
}

class UIInputFieldTest : public UIWidgetTest {
protected:
    UIInputFieldTest() {
        auto& image = ImageAt("Name", Root, {100, 100, 400, 80});
        Field = &image.Owner().AddComponent<InputField>();
        Label = &Element("Text", image.Owner(), {0, 0, 400, 80}).Owner().AddComponent<Text>();
        Field->TextComponent = Label;
        // Something else to press, so that a test can take the focus away from the field.
        ImageAt("Elsewhere", Root, {1000, 100, 100, 100});
        Field->OnValueChanged.Subscribe([this](const std::string& text) { Events.push_back("changed:" + text); });
        Field->OnSubmit.Subscribe([this](const std::string& text) { Events.push_back("submit:" + text); });
        Field->OnEndEdit.Subscribe([this](const std::string& text) { Events.push_back("end:" + text); });
    }

    // A field still focused at the end ends its edit while the scene is torn down, after the
    // log above is gone.
    ~UIInputFieldTest() override { Field->Unfocus(); }

    InputField* Field;
    Text* Label;
};

TEST_F(UIInputFieldTest, CharacterLimitCountsCodePointsAndBackspaceRemovesOne) {
    Field->CharacterLimit = 5;
    UITesting::Click(Root, "Name");
    ASSERT_TRUE(Field->IsFocused());
    EXPECT_TRUE(Ui.WantsTextInput());
    // Ten letters against a limit of five: the text is cut to fit, not refused. The five kept
    // letters take ten bytes, so counting bytes would stop after two.
    Ui.TextInput("Привет мир");
    EXPECT_EQ(Field->Value(), "Приве");
    EXPECT_EQ(Label->Value, "Приве");
    Ui.KeyPress(Key::Backspace);
    EXPECT_EQ(Field->Value(), "Прив");
    // There is room for one more letter after the backspace, so the emoji goes in and the rest is
    // dropped.
    Ui.TextInput("\xF0\x9F\x98\x80!?");  // a four-byte emoji is one letter
    EXPECT_EQ(Field->Value(), "Прив\xF0\x9F\x98\x80");
    EXPECT_EQ(InputField::CodePointCount(Field->Value()), 5u);

    // Zero means no limit, so what is lost from the next value is lost to filtering alone.
    Field->CharacterLimit = 0;
    Field->SetValue("a\xFF\n\tb\xE2\x82");  // broken bytes and control characters are dropped
    EXPECT_EQ(Field->Value(), "ab");
}

TEST_F(UIInputFieldTest, EnterSubmitsAndEndsTheEditWhileAPressElsewhereOnlyEndsIt) {
    // The field has no focus yet, so neither the text nor the key may reach it.
    Ui.TextInput("ignored");
    Ui.KeyPress(Key::Enter);
    EXPECT_TRUE(Events.empty());

    UITesting::Click(Root, "Name");
    Ui.TextInput("Ann");
    Ui.KeyPress(Key::Enter);
    // Text that arrives in one call is one change, and the submit comes before the end of the
    // edit.
    EXPECT_EQ(Events, (std::vector<std::string>{"changed:Ann", "submit:Ann", "end:Ann"}));
    EXPECT_FALSE(Field->IsFocused());

    Events.clear();
    UITesting::Click(Root, "Name");
    Ui.KeyPress(Key::Backspace);
    UITesting::Click(Root, "Elsewhere");
    // The press elsewhere ends the edit and keeps the changed text, but does not submit it.
    EXPECT_EQ(Events, (std::vector<std::string>{"changed:An", "end:An"}));

    Events.clear();
    UITesting::Click(Root, "Name");
    // Deactivating the object ends the edit at once, without a frame, and text input is no longer
    // wanted.
    Field->Owner().SetActive(false);
    EXPECT_EQ(Events, (std::vector<std::string>{"end:An"}));
    EXPECT_FALSE(Ui.WantsTextInput());
}

} // namespace
