#pragma once

namespace Engine {
class Image;
}

namespace UI::Widgets {

// How the intro bar and the loading bar move: each new value stops the running tween where it
// stands and chases the value over 0.5 s (in-out quadratic, scaled game time), so values sent
// every frame keep the bar moving smoothly.
struct ProgressFill {
    static constexpr float TWEEN_SECONDS = 0.5f;

    static void Chase(Engine::Image& image, float progress);
};

} // namespace UI::Widgets
