#pragma once
// The battle scene opened headless with a small corridor (see TestSupport::BattleDriver), as a
// test fixture.
#include "tests/support/BattleDriver.h"

#include <gtest/gtest.h>

namespace Scenarios {

using namespace MapTesting;
using GamePlay::Entities::Character::CharacterControl;
using GamePlay::Map::MapManager;

class BattleCorridor : public ::testing::Test, public TestSupport::BattleDriver {
protected:
    void SetUp() override { Open(); }
};

} // namespace Scenarios
