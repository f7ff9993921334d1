/*
 * Checks a curve that reads a value at a given time by drawing straight lines between its keys.
 * Each table row holds a curve and the reads expected from it, and one parameterized test runs
 * them all.
 */
#include "Services/FloatCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Services::FloatCurve;

struct CurveCase {
    std::string Name;
    FloatCurve Curve;
    std::vector<std::pair<float, float>> Reads;  // (time, value)
};

// In the last row the keys sort to (0, 1), (0.5, 2), (1, 0), so 0.75 lies midway between 2 and 0
// and reads 1.
const CurveCase CURVES[] = {
    {"NoKeysReadsZero", FloatCurve(), {{-1, 0}, {0.5f, 0}, {2, 0}}},
    {"OneKeyIsFlat", FloatCurve::Constant(0.3f), {{-1, 0.3f}, {0, 0.3f}, {5, 0.3f}}},
    {"StraightBetweenKeys", FloatCurve::Linear(0, 0, 1, 1), {{0, 0}, {0.25f, 0.25f}, {1, 1}}},
    {"HeldFlatOutsideItsKeys", FloatCurve::Linear(0.2f, 1, 0.8f, 3), {{0, 1}, {0.5f, 2}, {1, 3}}},
    {"KeysAreSortedByTime", FloatCurve({{1, 0}, {0, 1}, {0.5f, 2}}), {{0, 1}, {0.25f, 1.5f}, {0.75f, 1}, {1, 0}}},
};

class FloatCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(FloatCurves, ReadByStraightLinesBetweenTheirKeys) {
    for (const auto& [time, value] : GetParam().Reads) EXPECT_FLOAT_EQ(GetParam().Curve.Evaluate(time), value) << time;
}

INSTANTIATE_TEST_SUITE_P(Keys, FloatCurves, ::testing::ValuesIn(CURVES), [](const auto& info) { return info.param.Name; });

} // namespace
