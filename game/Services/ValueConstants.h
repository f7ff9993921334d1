/*
 * Gathers plain compile-time numbers under one type, so an includer can use them in constant
 * expressions without making a ValueConstants object.
 */
#pragma once

namespace Services {

// Numbers shared across the game.
struct ValueConstants {
    static constexpr float EPSILON = 0.001f;
    static constexpr int MILLISECONDS_IN_SECOND = 1000;
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float PERCENTAGE = 100.0f;
    static constexpr float MAX_FILL_AMOUNT = 1.0f;
    static constexpr float INDICATOR_TO_FIELD_SIZE = 3.5f;
    static constexpr float AFK_TIME_THRESHOLD = 25.0f;
};

} // namespace Services
