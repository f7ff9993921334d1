#pragma once
#include "engine/Core/Object.h"
#include "engine/Scene/Component.h"
#include "engine/UI/PointerHandlers.h"

#include <string_view>

namespace Engine {

class Canvas;
class Image;
class TestAdsClient;
class Text;

/// The full-screen test advertisement of `TestAdsClient`: a root canvas above every window, an
/// opaque backdrop that takes every pointer, a panel marked "TEST", the seconds left with a bar,
/// and a close button. Hidden while no advertisement plays; the object lives in the persistent
/// scene for as long as its client. Its `Update` steps the client, so the client's answers
/// arrive in the frame loop.
class TestAdvertisementView : public Component, public IPointerClickHandler {
public:
    /// Above every window the game draws.
    static constexpr int SORT_ORDER = 30000;
    /// The object's name.
    static constexpr std::string_view NAME = "TestAdvertisement";
    /// The close button's path below the object, for tests and scripted runs.
    static constexpr std::string_view CLOSE_BUTTON = "CloseButton";
    /// The label of the seconds left.
    static constexpr std::string_view COUNTDOWN = "Panel/Countdown";
    /// The badge that marks the advertisement as a test.
    static constexpr std::string_view TEST_BADGE = "Panel/Badge";

    /// Makes the hidden view at the top level of the running world, in its persistent scene.
    /// @warning Throws `std::logic_error` when no world is running.
    static TestAdvertisementView& Create(TestAdsClient& client);

    /// Covers the screen and shows the client's countdown.
    void Present();
    /// Leaves the screen.
    void Hide();
    /// Whether it covers the screen.
    bool IsShown() const;
    /// The client went: the view steps and answers nothing more.
    void Detach() { _client = nullptr; }
    /// The whole seconds the countdown reads (rounded up).
    int ShownSeconds() const { return _shownSeconds; }

    /// A tap anywhere on the advertisement but its close button.
    void OnPointerClick(const PointerEventData& pointer) override;

protected:
    void Update() override;

private:
    void Build();
    void ShowCountdown();

    TestAdsClient* _client = nullptr;
    ObjectRef<Canvas> _canvas;
    ObjectRef<Text> _countdown;
    ObjectRef<Image> _fill;
    int _shownSeconds = -1;
};

} // namespace Engine
