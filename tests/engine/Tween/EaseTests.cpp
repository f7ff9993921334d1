/*
 * Checks the easing curves in two ways: a table compares EaseValue with known results at chosen
 * points, and a sweep over 101 points checks each curve's shape. Table rows reach the
 * parameterised test as EaseCase values, and Name turns the curve into text for both the test
 * names and the failure output.
 */
#include "engine/Tween/Ease.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <ostream>

using namespace Engine;

namespace {

struct EaseCase {
    Ease Curve;
    float T;
    float Expected;
};

const char* Name(Ease ease) {
    switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InOutSine: return "InOutSine";
    case Ease::OutBack: return "OutBack";
    }
    return "?";
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// EaseCase; otherwise a failure prints raw bytes.
void PrintTo(const EaseCase& c, std::ostream* out) { *out << Name(c.Curve) << " at " << c.T; }

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, ValueAtPoint) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseValue(c.Curve, c.T), c.Expected, 1e-5f);
}

// OutQuad at 0.5 gives 1 - 0.5^2 = 0.75, and InOutQuad at 0.25 gives 2 * 0.25^2 = 0.125.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::Linear, 1, 1},
                                           EaseCase{Ease::OutQuad, 0, 0}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{Ease::OutQuad, 1, 1}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{Ease::InOutQuad, 0.5f, 0.5f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                                           EaseCase{Ease::InOutSine, 0, 0}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
                                           EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::InOutSine, 1, 1},
                                           EaseCase{Ease::OutBack, 0, 0}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                                           EaseCase{Ease::OutBack, 1, 1}),
                         [](const auto& info) {
                             return TestSupport::CaseName(info.index, fmt::format("{} at {}", Name(info.param.Curve), info.param.T));
                         });

TEST(EaseShapeTest, OutBackOvershootsAndEveryCurveIsMonotonicWhereItShouldBe) {
    float peak = 0;
    // OutBack is left out of the monotonic check below because it rises past 1 and then falls back
    // to it.
    for (int i = 0; i <= 100; ++i) peak = std::fmax(peak, EaseValue(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    for (Ease curve : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine}) {
        for (int i = 1; i <= 100; ++i) EXPECT_GE(EaseValue(curve, i / 100.0f), EaseValue(curve, (i - 1) / 100.0f));
    }
}

} // namespace
