/*
 * Checks how a camera tilt turns into an offset and an angle, and how the setting survives between
 * runs. The number cases call the two conversions without a manager. The other tests start a
 * manager over an empty in-memory storage, where a second manager on the same storage plays the
 * next start of the game.
 */
#include "UI/Managers/Components/Orientation/CameraTiltManager.h"

#include "game/Services/Timer/MemoryStorage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UI::Managers::Components::Orientation::CameraTiltManager;

struct TiltCase {
    std::string Name;
    float Tilt;
    float ZOffset;
    float Angle;
};

class CameraTiltNumbersTest : public ::testing::TestWithParam<TiltCase> {};

TEST_P(CameraTiltNumbersTest, ClampsTheTiltBeforeTurningItIntoOffsetAndAngle) {
    const TiltCase& tilt = GetParam();
    EXPECT_FLOAT_EQ(CameraTiltManager::ZOffsetFor(tilt.Tilt), tilt.ZOffset);
    EXPECT_FLOAT_EQ(CameraTiltManager::TiltAngleFor(tilt.Tilt), tilt.Angle);
}

// The tilt is first clamped to 0..1; the offset is then -5.5 times it and the angle 90 minus 20
// times it. So 0.5 gives -2.75 and 80, while 70 counts as 1 and -1 as 0.
INSTANTIATE_TEST_SUITE_P(Tilts, CameraTiltNumbersTest,
                         ::testing::Values(TiltCase{"Zero", 0.0f, 0.0f, 90.0f}, TiltCase{"Half", 0.5f, -2.75f, 80.0f},
                                           TiltCase{"One", 1.0f, -5.5f, 70.0f},
                                           TiltCase{"StoredDefault70", 70.0f, -5.5f, 70.0f},
                                           TiltCase{"MinusOne", -1.0f, 0.0f, 90.0f}),
                         [](const ::testing::TestParamInfo<TiltCase>& info) { return info.param.Name; });

TEST(CameraTiltManagerTest, FirstStartKeeps70AndRaisesItWithoutSaving) {
    TimerTests::MemoryStorage storage;
    CameraTiltManager tilt(storage);
    std::vector<float> raised;
    // Subscribed before Init, because Init itself raises the value; it arrives as the raw 70, not
    // clamped.
    tilt.OnTiltChanged += [&](float value) { raised.push_back(value); };
    tilt.Init();
    EXPECT_FLOAT_EQ(tilt.CameraZOffsetValue, 70.0f);
    EXPECT_EQ(raised, std::vector<float>{70.0f});
    EXPECT_TRUE(storage.Records.empty());
}

TEST(CameraTiltManagerTest, LiveChangesPersistOnlyWhenSaved) {
    TimerTests::MemoryStorage storage;
    CameraTiltManager tilt(storage);
    tilt.Init();
    tilt.SetCameraTilt(0.5f);
    EXPECT_TRUE(storage.Records.empty());
    tilt.SaveZOffset();

    // With 70 as the value of a first start, 0.5 can only have come from the saved record.
    CameraTiltManager next(storage);
    next.Init();
    EXPECT_FLOAT_EQ(next.CameraZOffsetValue, 0.5f);
}

} // namespace
