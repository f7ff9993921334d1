// Opens the battle scene headless with a small corridor through the main menu, has a dangerous room ahead spawn a star
// the way the endless corridor hands out its stars (one more "Star", then the room switched off
// and on), and steers the character into it with the joystick: the star is caught once, the
// wallet gains one star, and the room spawns no star again.
#include "tests/support/BattleDriver.h"

#include "Content/PickupContent.h"
#include "GamePlay/Entities/Resource/Resource.h"
#include "GamePlay/ISpawner.h"
#include "Services/Currency/CurrencyService.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

// Through the real start-up, so that the wallets are open as in play.
class StarPickupScenario : public ::testing::Test, public TestSupport::BattleDriver {
protected:
    void SetUp() override { OpenThroughMenu(); }
};
using GamePlay::Entities::Resource::Resource;
using GamePlay::Map::Rooms::Variables::DangerousRoom;
using Services::Currency::CurrencyType;

TEST_F(StarPickupScenario, TheCharacterWalksIntoAStarADangerousRoomSpawnedAndItCountsOnce) {
    auto& stars = Battle().Resolve<GamePlay::ISpawner<Resource>>();
    auto& wallet = Project().Resolve<Services::Currency::CurrencyService>().GetCurrencyByType(CurrencyType::Star);
    const int before = wallet.Currency();
    auto& room = dynamic_cast<DangerousRoom&>(Room(1));
    room.AddResources({{Content::PickupContent::STAR, 1}});
    room.Deactivate();
    room.Activate();
    ASSERT_EQ(stars.AllObject().size(), 1u);
    Resource& star = *stars.AllObject().back();
    ASSERT_TRUE(star.Owner().ActiveInHierarchy());
    const glm::vec3 at = star.GetTransform().Position();

    // Steered straight at the star, as a player aims for it.
    for (int i = 0; i < 3000 && star.Owner().ActiveSelf(); ++i) {
        glm::vec3 toStar = at - Position();
        glm::vec2 way(toStar.x, toStar.z);
        Hold(glm::length(way) > 0.01f ? glm::normalize(way) : glm::vec2(0.0f));
        Step();
    }
    Hold({0, 0});
    ASSERT_FALSE(star.Owner().ActiveSelf()) << "never reached the star at " << at.x << ", " << at.z
                                            << "; stopped at " << Position().x << ", " << Position().z;

    EXPECT_EQ(wallet.Currency(), before + 1);
    EXPECT_TRUE(room.Resources().empty()) << "the room's star is spent";
    EXPECT_EQ(room.UsedResourceCount(), 0);

    // Walking on over the spot, and the room handed out again, give no second star.
    ASSERT_TRUE(WalkTo(at.x + 6)) << "stopped at x = " << Position().x;
    room.Deactivate();
    room.Activate();
    Step(10);
    EXPECT_EQ(wallet.Currency(), before + 1);
    EXPECT_EQ(stars.AllObject().size(), 1u) << "no star spawned again";
}

} // namespace
