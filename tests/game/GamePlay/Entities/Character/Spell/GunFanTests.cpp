// The fan a gun fires: how many projectiles and at which turns from the spell's facing.
#include "GamePlay/Entities/Character/Spell/Variants/GunSpell.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace {

using GamePlay::Entities::Character::Spell::Variants::GunSpell;

struct FanCase {
    const char* Name;
    float Count;
    std::vector<float> Degrees;
};

class GunFanTest : public ::testing::TestWithParam<FanCase> {};

// The yaw of a turn about the up axis, in degrees, signed: positive turns forward (+z) toward +x.
float Yaw(const glm::quat& turn) {
    const glm::vec3 forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST_P(GunFanTest, FiresTheWholeCountOverSevenAndAHalfDegreesEach) {
    const FanCase& row = GetParam();
    std::vector<glm::quat> fan{glm::quat(1, 0, 0, 0)}; // left over from an earlier cast
    GunSpell::CalculateProjectileRotations(static_cast<int>(row.Count), row.Count * GunSpell::TOTAL_ANGLE, fan);
    ASSERT_EQ(fan.size(), row.Degrees.size());
    for (std::size_t i = 0; i < fan.size(); ++i) {
        EXPECT_NEAR(Yaw(fan[i]), row.Degrees[i], 1e-4f) << "projectile " << i;
        const glm::vec3 up = fan[i] * glm::vec3(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(up.y, 1.0f, 1e-6f) << "a turn about the up axis only";
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, GunFanTest,
                         ::testing::Values(FanCase{"None", 0.0f, {}}, FanCase{"One", 1.0f, {0.0f}},
                                           FanCase{"Two", 2.0f, {-7.5f, 7.5f}},
                                           FanCase{"TwoAndAHalf", 2.5f, {-9.375f, 9.375f}},
                                           FanCase{"Three", 3.0f, {-11.25f, 0.0f, 11.25f}},
                                           FanCase{"Four", 4.0f, {-15.0f, -5.0f, 5.0f, 15.0f}}),
                         [](const ::testing::TestParamInfo<FanCase>& info) { return info.param.Name; });

} // namespace
