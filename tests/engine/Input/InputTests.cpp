/*
 * Checks how held keys and directly set axis values combine into what GetAxis returns. Input is
 * reached through static calls, so its state outlives a test and has to be reset around each one.
 */
#include "engine/Input/Input.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace Engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }
};

TEST_F(InputTest, TheDirectionKeysFeedTheMovementAxes) {
    struct Case {
        std::initializer_list<Key> Keys;
        float Horizontal, Vertical;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::Right}, 1, 0},
        {{Key::Left}, -1, 0},
        {{Key::Up, Key::Right}, 1, 1},
        {{Key::Down}, 0, -1},
        {{Key::Left, Key::Right}, 0, 0},
        {{Key::Up, Key::Down, Key::Left}, -1, 0},
        {{Key::Enter, Key::Backspace}, 0, 0},
    };
    for (const Case& c : cases) {
        // Keys held by the previous case would otherwise add to this one.
        Input::Reset();
        for (Key key : c.Keys) Input::SetKey(key, true);
        EXPECT_EQ(Input::GetAxis(Input::HORIZONTAL), c.Horizontal);
        EXPECT_EQ(Input::GetAxis(Input::VERTICAL), c.Vertical);
    }
    // The last case left Up released, so this also covers releasing a key that is not held.
    Input::SetKey(Key::Up, false);
    EXPECT_FALSE(Input::GetKey(Key::Up));
    EXPECT_EQ(Input::GetAxis("Fire"), 0.0f);
}

TEST_F(InputTest, ASetMovementPairWinsOverTheKeyboardUntilBothReturnToZero) {
    Input::SetKey(Key::Left, true);
    Input::SetKey(Key::Up, true);
    // Setting one axis of the pair silences the keys for both, although Up is still held.
    Input::SetAxis(Input::HORIZONTAL, 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::HORIZONTAL), 0.4f);
    EXPECT_EQ(Input::GetAxis(Input::VERTICAL), 0.0f);  // the pair falls back together
    Input::SetAxis(Input::HORIZONTAL, 0.0f);
    // The keys were never released, so they take over again: Left gives -1 and Up gives 1.
    EXPECT_EQ(Input::GetAxis(Input::HORIZONTAL), -1.0f);
    EXPECT_EQ(Input::GetAxis(Input::VERTICAL), 1.0f);
    Input::SetAxis("Custom", 7.0f);
    EXPECT_EQ(Input::GetAxis("Custom"), 1.0f);  // axes stay within -1..1
}

} // namespace
