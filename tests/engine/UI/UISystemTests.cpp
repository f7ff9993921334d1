/*
 * Checks how pointer presses travel from a screen position to the component that reacts. Targets
 * are images carrying a recorder that writes each event to one shared list, so a test can compare
 * both who was reached and in what order. Events go in either through UITesting::Click, which aims
 * at an object found by path, or straight through the UI system's pointer calls. The cases cover
 * stacking, blocking, canvas groups, releases away from the press, several pointers and button
 * tints.
 */
#include "UIFixture.h"

#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/Spotlight.h"
#include "engine/UI/UITesting.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Logs every pointer event it receives as "<name>.<event>".
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    // Borrowed, not owned: the recorders of a test write to the same vector, which keeps the order
    // of events across objects.
    std::vector<std::string>* Log;
    std::string Name;
    Recorder(std::vector<std::string>* log, std::string name) : Log(log), Name(std::move(name)) {}
    void OnPointerDown(const PointerEventData&) override { Log->push_back(Name + ".down"); }
    void OnPointerUp(const PointerEventData&) override { Log->push_back(Name + ".up"); }
    void OnPointerClick(const PointerEventData&) override { Log->push_back(Name + ".click"); }
};

class UISystemTest : public UIFixture {
protected:
    Recorder& Target(std::string name, GameObject& parent, Rect rect) {
        // The image gives pointers something to hit; the recorder beside it only receives the
        // events. The name is copied here because it is needed again on the next line.
        auto& image = ImageAt(name, parent, rect);
        return image.Owner().AddComponent<Recorder>(&Events, name);
    }

    std::vector<std::string> Events;
};

TEST_F(UISystemTest, ThePressGoesToTheTopmostHandlerAndHelpersFindItByPath) {
    auto& panel = Element("Panel", Root, {0, 0, 1920, 1080});
    Target("Under", panel.Owner(), {100, 100, 200, 200});
    Target("Over", panel.Owner(), {150, 150, 200, 200});
    // The centre of Over, (250, 250), also lies inside Under, which spans 100..300. The later
    // sibling is on top and takes the whole press, so Under hears nothing.
    EXPECT_TRUE(UITesting::Click(Root, "Panel/Over"));
    EXPECT_EQ(Events, (std::vector<std::string>{"Over.down", "Over.up", "Over.click"}));

    Events.clear();
    Ui.PointerDown({120, 120});  // only the lower one is there
    Ui.PointerUp({120, 120});
    EXPECT_EQ(Events, (std::vector<std::string>{"Under.down", "Under.up", "Under.click"}));

    ScopedLogCapture log;
    EXPECT_FALSE(UITesting::Click(Root, "Panel/Missing"));
    // A path that leads nowhere makes the helper return false and name the path in a warning,
    // rather than crash the test.
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Panel/Missing"));
    EXPECT_EQ(UITesting::FindByPath(Root, "Panel/Under")->Name, "Under");
}

TEST_F(UISystemTest, BlockersStopPointersUnlessTheyLetThemThrough) {
    struct Case {
        const char* Name;
        std::function<void(Image& blocker)> Setup;
        bool Reaches;
    };
    // The blocker is a later sibling covering the whole window, so it lies over the button. A
    // pointer is stopped by an enabled, active graphic that is a raycast target, whatever its
    // alpha. A group opens the way only while it is itself enabled, and disabling a nested canvas
    // takes its graphics out of hit testing.
    const Case cases[] = {
        {"plain image blocks", [](Image&) {}, false},
        {"raycast target off", [](Image& b) { b.RaycastTarget = false; }, true},
        {"group not blocking", [](Image& b) { b.Owner().AddComponent<CanvasGroup>().BlocksRaycasts = false; }, true},
        {"disabled group has no effect", [](Image& b) {
             auto& group = b.Owner().AddComponent<CanvasGroup>();
             group.BlocksRaycasts = false;
             group.SetEnabled(false);
         }, false},
        {"disabled graphic", [](Image& b) { b.SetEnabled(false); }, true},
        {"inactive object", [](Image& b) { b.Owner().SetActive(false); }, true},
        {"fully transparent still blocks", [](Image& b) { b.Color.w = 0; }, false},
        {"under a disabled nested canvas", [](Image& b) { b.Owner().AddComponent<Canvas>().SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& window = Element("Window", Root, {0, 0, 1920, 1080});
        Target("Button", window.Owner(), {100, 100, 200, 100});
        auto& blocker = ImageAt("Blocker", window.Owner(), {0, 0, 1920, 1080});
        c.Setup(blocker);
        Events.clear();
        EXPECT_EQ(UITesting::Click(window.Owner(), "Button"), c.Reaches);
        // A click that arrives leaves three events, down, up and click; a blocked one leaves none.
        EXPECT_EQ(Events.size(), c.Reaches ? 3u : 0u);
        window.Owner().SetActive(false);  // out of the way of the next case
    }
}

TEST_F(UISystemTest, SpotlightLetsPointersThroughOnlyInsideItsHole) {
    Target("Button", Root, {100, 100, 200, 100});
    auto& overlay = RectTransform::Create("Overlay", &Root.GetTransform());
    overlay.Stretch();
    auto& spotlight = overlay.Owner().AddComponent<Spotlight>();
    // This is the button's centre, where the click lands. Moving the hole to (1000, 500) below
    // puts the same point under the overlay.
    spotlight.Center = {200, 150};
    spotlight.Radius = 80;
    EXPECT_TRUE(UITesting::Click(Root, "Button"));
    spotlight.Center = {1000, 500};
    EXPECT_FALSE(UITesting::Click(Root, "Button"));
    // Still the three events of the first click, so the blocked one added nothing.
    EXPECT_EQ(Events.size(), 3u);
}

TEST_F(UISystemTest, NonInteractableGroupsSwallowPressesUnlessAChildGroupIgnoresThem) {
    auto& screen = Element("Screen", Root, {0, 0, 1920, 1080});
    auto& group = screen.Owner().AddComponent<CanvasGroup>();
    group.Interactable = false;
    auto& button = ImageAt("Button", screen.Owner(), {100, 100, 200, 100}).Owner().AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    Target("Node", screen.Owner(), {500, 100, 200, 100});

    // A group that is not interactable still catches pointers, unlike one with BlocksRaycasts off.
    // The helper therefore reports a hit although no handler runs.
    EXPECT_TRUE(UITesting::Click(screen.Owner(), "Button"));  // hit, but nothing reacts
    EXPECT_TRUE(UITesting::Click(screen.Owner(), "Node"));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Events.empty());
    EXPECT_FALSE(button.IsInteractable());

    auto& own = UITesting::FindByPath(screen.Owner(), "Node")->AddComponent<CanvasGroup>();
    // The node's own group now decides alone, so it reacts while the screen's group is still off.
    own.IgnoreParentGroups = true;
    UITesting::Click(screen.Owner(), "Node");
    EXPECT_EQ(Events, (std::vector<std::string>{"Node.down", "Node.up", "Node.click"}));

    group.Interactable = true;
    UITesting::Click(screen.Owner(), "Button");
    // Dropping the subscribers before the second click keeps the count at 1: the button still
    // works, but nobody listens.
    button.OnClick.Clear();
    UITesting::Click(screen.Owner(), "Button");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UISystemTest, RootCanvasesStackBySortOrderAndADisabledCanvasStepsAside) {
    auto& high = MakeCanvas("High", 1);
    auto& low = MakeCanvas("Low", 0);  // made later, still below
    Target("A", high, {100, 100, 200, 200});
    Target("B", low, {100, 100, 200, 200});
    UITesting::Click(high, "A");
    EXPECT_EQ(Events.front(), "A.down");

    Events.clear();
    high.GetComponent<Canvas>()->SetEnabled(false);
    // The helper aims at A's place but B is hit there now, so it returns false even though an
    // object received the press.
    EXPECT_FALSE(UITesting::Click(high, "A"));
    EXPECT_EQ(Events.front(), "B.down");
    EXPECT_TRUE(high.ActiveSelf());  // the window is hidden, not gone
}

TEST_F(UISystemTest, AClickNeedsTheReleaseOverThePressedObject) {
    auto& a = Target("A", Root, {100, 100, 200, 200});
    Target("B", Root, {600, 100, 200, 200});
    ImageAt("Label", a.Owner(), {50, 50, 50, 50});  // no handler: the click bubbles to A

    // The object pressed also gets the release, so A hears "up" although the pointer is over B. B
    // gets nothing, and there is no click because press and release resolve to different objects.
    Ui.PointerDown({150, 150});
    Ui.PointerMove({650, 150});
    Ui.PointerUp({650, 150});
    EXPECT_EQ(Events, (std::vector<std::string>{"A.down", "A.up"}));

    Events.clear();
    Ui.PointerDown({150, 150});
    Ui.PointerMove({650, 150});
    // Leaving and coming back still makes a click: only where the release happens counts. This
    // point lies on the label, whose lack of handlers passes the event up to A.
    Ui.PointerMove({175, 175});
    Ui.PointerUp({175, 175});
    EXPECT_EQ(Events, (std::vector<std::string>{"A.down", "A.up", "A.click"}));

    Events.clear();
    Ui.PointerDown({1500, 900});  // empty space: nothing is pressed
    Ui.PointerUp({150, 150});
    EXPECT_TRUE(Events.empty());
}

TEST_F(UISystemTest, PointersAreIndependentAndAPressedObjectMayDisappear) {
    auto& a = Target("A", Root, {100, 100, 200, 200});
    Target("B", Root, {600, 100, 200, 200});
    // The last argument is the pointer's id. Each id remembers its own pressed object, so pointer
    // 1 can finish a click on B while pointer 0 still holds A.
    Ui.PointerDown({150, 150}, 0);
    Ui.PointerDown({650, 150}, 1);
    Ui.PointerUp({650, 150}, 1);
    EXPECT_EQ(Events, (std::vector<std::string>{"A.down", "B.down", "B.up", "B.click"}));

    GameObject::Destroy(a.Owner());
    Frame();
    // The pressed object is gone by now, so the release reaches no handler and the count stays at
    // four, but the pointer must still be let go.
    Ui.PointerUp({150, 150}, 0);
    EXPECT_EQ(Events.size(), 4u);
    EXPECT_FALSE(Ui.IsPointerDown(0));
}

TEST_F(UISystemTest, ButtonTintsFollowPressAndInteractability) {
    auto& image = ImageAt("Button", Root, {100, 100, 200, 100});
    auto& button = image.Owner().AddComponent<Button>();
    glm::vec2 centre = UITesting::ScreenCenter(image.Owner());
    Ui.PointerDown(centre);
    // Press and release change the tint at once, with no frame in between.
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.Tint(), button.PressedColor);
    Ui.PointerUp(centre);
    EXPECT_EQ(image.Tint(), button.NormalColor);
    button.Interactable = false;
    // Interactable is a plain field, so the button only picks up the change in its next frame.
    Frame();
    EXPECT_EQ(image.Tint(), button.DisabledColor);
    // The tint multiplies the image's own colour and does not overwrite it.
    EXPECT_EQ(image.DrawColor(), image.Color * button.DisabledColor);
}

} // namespace
