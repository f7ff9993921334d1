#pragma once
#include "UI/Widgets/ToggleScreenPair.h"

#include "engine/Core/Event.h"

#include <functional>
#include <vector>

namespace UI::Widgets {

// A tab strip inside a screen: one subscreen shown at a time, chosen by its toggle. Its
// listeners point back at it, so it stays where it was made (a member of its screen).
class TogglesHelper {
public:
    TogglesHelper() = default;
    // Builds the strip at once.
    explicit TogglesHelper(std::vector<ToggleScreenPair> toggleScreenPairs);
    ~TogglesHelper();
    TogglesHelper(const TogglesHelper&) = delete;
    TogglesHelper& operator=(const TogglesHelper&) = delete;

    const std::vector<ToggleScreenPair>& ToggleScreenPairs() const { return _toggleScreenPairs; }
    // The rows in tab order, as the screen's template places them.
    void SetToggleScreenPairs(std::vector<ToggleScreenPair> toggleScreenPairs);

    // Lights the first tab and listens to every tab's toggle.
    void Initialize();
    // The same, and `buttonClickedSound` on every change of any tab's toggle, on and off alike.
    void Initialize(std::function<void()> buttonClickedSound);
    // Back to the first tab that has both a toggle and a subscreen.
    void SetInitialScreen();

private:
    void OnToggleValueChanged(std::size_t row, bool isOn);
    void ActivateScreen(std::size_t row);
    void Listen(std::size_t row, std::function<void(bool)> listener);
    void Unsubscribe();

    struct Subscription {
        Engine::ObjectRef<Engine::Toggle> Toggle;
        Engine::EventHandle Handle;
    };

    std::vector<ToggleScreenPair> _toggleScreenPairs;
    std::vector<Subscription> _subscriptions;
};

} // namespace UI::Widgets
