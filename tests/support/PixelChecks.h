#pragma once
#include "engine/Render/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fmt/format.h>

namespace TestSupport {

// The sum of the three colour channels: enough to tell lit from dark.
inline int Brightness(glm::u8vec4 colour) { return int(colour.x) + int(colour.y) + int(colour.z); }

inline std::string DescribeColour(glm::u8vec4 colour) {
    return fmt::format("({}, {}, {}, {})", colour.x, colour.y, colour.z, colour.w);
}

inline bool ChannelsNear(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance) {
    for (int channel = 0; channel < 4; ++channel) {
        if (std::abs(int(actual[channel]) - int(expected[channel])) > tolerance) return false;
    }
    return true;
}

// Each channel within `tolerance` (GL rounding and filtering differ a little between drivers).
inline ::testing::AssertionResult ColourNear(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance = 2) {
    if (ChannelsNear(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << DescribeColour(actual) << " is not near "
                                         << DescribeColour(expected);
}

// How many pixels of the image are near `colour`: enough to tell whether a shape is on screen.
inline int CountPixelsNear(const Engine::Bitmap& image, glm::u8vec4 colour, int tolerance = 2) {
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) count += ChannelsNear(image.Pixel(x, y), colour, tolerance);
    }
    return count;
}

} // namespace TestSupport
