/*
 * Builds and drives the screen of the test advertisement. Create makes a disabled canvas and fills
 * it once; after that, showing and hiding only switch the canvas. Each Update steps the client
 * first and then redraws the countdown from the client's remaining time, while taps and the close
 * button travel the other way, into the client. The view keeps no timing of its own, only the last
 * whole second it wrote.
 */
#include "engine/Ads/TestAdvertisementView.h"

#include "engine/Ads/TestAdsClient.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <cmath>
#include <string>

namespace Engine {

namespace {

constexpr glm::vec4 BACKDROP_COLOUR{0.04f, 0.05f, 0.09f, 1.0f};
constexpr glm::vec4 PANEL_COLOUR{0.13f, 0.22f, 0.47f, 1.0f};
constexpr glm::vec4 BADGE_COLOUR{0.98f, 0.80f, 0.16f, 1.0f};
constexpr glm::vec4 DARK_TEXT_COLOUR{0.08f, 0.08f, 0.10f, 1.0f};
constexpr glm::vec4 LIGHT_TEXT_COLOUR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 NOTICE_COLOUR{0.78f, 0.84f, 0.95f, 1.0f};
constexpr glm::vec4 BAR_BACK_COLOUR{0.06f, 0.10f, 0.24f, 1.0f};
constexpr glm::vec4 CLOSE_COLOUR{0.86f, 0.88f, 0.92f, 1.0f};

// An element of `size` whose centre sits at `anchor` (shares of the parent) moved by `offset`.
RectTransform& Element(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    RectTransform& rect = RectTransform::Create(std::move(name), &parent.GetTransform());
    rect.AnchorMin = rect.AnchorMax = anchor;
    rect.AnchoredPosition = offset;
    rect.SizeDelta = size;
    return rect;
}

// Returns the image rather than its object, so callers that nest children go through Owner().
Image& Panel(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec4 colour) {
    Image& image = Element(std::move(name), parent, anchor, offset, size).Owner().AddComponent<Image>();
    image.Color = colour;
    return image;
}

Text& Label(std::string name, GameObject& parent, glm::vec2 offset, glm::vec2 size, std::string value, float fontSize,
            glm::vec4 colour) {
    Text& text = Element(std::move(name), parent, glm::vec2(0.5f), offset, size).Owner().AddComponent<Text>();
    text.Value = std::move(value);
    text.FontSize = fontSize;
    text.Color = colour;
    text.RichText = false;
    return text;
}

} // namespace

TestAdvertisementView& TestAdvertisementView::Create(TestAdsClient& client) {
    RectTransform& root = RectTransform::Create(std::string(NAME));
    GameObject::DontDestroyOnLoad(root.Owner());
    Canvas& canvas = root.Owner().AddComponent<Canvas>();
    canvas.SortOrder = SORT_ORDER;
    // Disabled before Build adds the children, so nothing appears until Present.
    canvas.SetEnabled(false);
    auto& view = root.Owner().AddComponent<TestAdvertisementView>();
    view._client = &client;
    view._canvas = canvas;
    view.Build();
    return view;
}

void TestAdvertisementView::Build() {
    GameObject& root = Owner();
    RectTransform& backdrop = RectTransform::Create("Backdrop", &root.GetTransform());
    backdrop.Stretch();
    backdrop.Owner().AddComponent<Image>().Color = BACKDROP_COLOUR;

    // The names Panel, Badge and Countdown spell the paths TEST_BADGE and COUNTDOWN in the header,
    // so rename them together.
    GameObject& panel = Panel("Panel", root, glm::vec2(0.5f), {0.0f, 0.0f}, {1200.0f, 680.0f}, PANEL_COLOUR).Owner();
    GameObject& badge = Panel("Badge", panel, {0.0f, 1.0f}, {130.0f, -70.0f}, {200.0f, 84.0f}, BADGE_COLOUR).Owner();
    Label("Label", badge, {0.0f, 0.0f}, {200.0f, 84.0f}, "TEST", 60.0f, DARK_TEXT_COLOUR);
    Label("Title", panel, {0.0f, 150.0f}, {1100.0f, 130.0f}, "Test advertisement", 110.0f, LIGHT_TEXT_COLOUR);
    Label("Notice", panel, {0.0f, 20.0f}, {1060.0f, 110.0f},
          "A local stand-in: nothing is downloaded and no network is contacted.", 44.0f, NOTICE_COLOUR);
    // Starts empty; the first Present writes the text.
    _countdown = Label("Countdown", panel, {0.0f, -110.0f}, {1000.0f, 80.0f}, "", 64.0f, LIGHT_TEXT_COLOUR);
    GameObject& bar = Panel("Bar", panel, glm::vec2(0.5f), {0.0f, -220.0f}, {1000.0f, 44.0f}, BAR_BACK_COLOUR).Owner();
    RectTransform& fill = RectTransform::Create("Fill", &bar.GetTransform());
    fill.Stretch();
    Image& fillImage = fill.Owner().AddComponent<Image>();
    fillImage.Color = BADGE_COLOUR;
    fillImage.Fill = FillMethod::Horizontal;
    fillImage.RaycastTarget = false;
    _fill = fillImage;

    // The offset places the centre: half the size is 120 by 50, so offsets of 150 and 80 leave a
    // margin of 30 units to the corner on both axes.
    Image& close = Panel(std::string(CLOSE_BUTTON), root, {1.0f, 1.0f}, {-150.0f, -80.0f}, {240.0f, 100.0f}, CLOSE_COLOUR);
    Label("Label", close.Owner(), {0.0f, 0.0f}, {240.0f, 100.0f}, "Close", 56.0f, DARK_TEXT_COLOUR);
    // The handler reads _client when pressed, not when subscribed, so Detach also silences the
    // button.
    close.Owner().AddComponent<Button>().OnClick.Subscribe([this] {
        if (_client) _client->Close();
    });
}

void TestAdvertisementView::Present() {
    // No rounded-up count is ever -1, so the label is written at least once per show.
    _shownSeconds = -1;
    // Runs before the canvas is enabled, so the previous show's last reading is not seen. It asks
    // the client for the time left, so Show must set the end time before calling Present.
    ShowCountdown();
    if (Canvas* canvas = _canvas.Get()) canvas->SetEnabled(true);
}

void TestAdvertisementView::Hide() {
    if (Canvas* canvas = _canvas.Get()) canvas->SetEnabled(false);
}

bool TestAdvertisementView::IsShown() const {
    // Also false once the canvas object is gone, as the reference then yields null.
    const Canvas* canvas = _canvas.Get();
    return canvas && canvas->Enabled();
}

void TestAdvertisementView::OnPointerClick(const PointerEventData&) {
    // No check for a visible advertisement is needed here: Click ignores taps while none is
    // showing.
    if (_client) _client->Click();
}

void TestAdvertisementView::Update() {
    // The step may finish the advertisement and hide this view, or a listener may start another
    // one, so visibility is tested only afterwards.
    if (_client) _client->Step();
    if (IsShown()) ShowCountdown();
}

void TestAdvertisementView::ShowCountdown() {
    const double left = _client ? _client->SecondsLeft() : 0.0;
    // The bar shrinks with the time left: 1.5 of 3 seconds gives 0.5. It moves every frame, unlike
    // the label.
    if (Image* fill = _fill.Get()) fill->FillAmount = static_cast<float>(left / TestAdsClient::SHOW_SECONDS);
    // Rewritten only when the whole second changes, so that a steady frame allocates nothing.
    const int seconds = static_cast<int>(std::ceil(left));
    // With 2.4 seconds left the label reads 3 and stays there until 2.0 or less remains, when it
    // turns to 2.
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    if (Text* countdown = _countdown.Get()) countdown->Value = "Ends in " + std::to_string(seconds) + " s";
}

} // namespace Engine
