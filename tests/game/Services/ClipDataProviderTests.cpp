/*
 * Checks how an animation clip's length is looked up by name on a character's animator. Before
 * each test the fixture gives a fresh character three clips, two under one name, so the tests can
 * pin which duplicate answers and how a name that matches nothing fails.
 */
#include "Services/ClipDataProvider.h"
#include "engine/Animation/Animator.h"
#include "engine/App/Application.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

class ClipDataProviderTest : public ::testing::Test {
protected:
    Application App;
    Animator& Character = GameObject::Create("Character").AddComponent<Animator>();

    void SetUp() override {
        AnimatorController controller;
        // The two lengths under "Death" differ, so taking the last match would give 3.0 and fail.
        controller.Clips = {{"Run", 0.8f}, {"Death", 1.9f}, {"Death", 3.0f}};
        Character.SetController(controller);
    }
};

TEST_F(ClipDataProviderTest, ReturnsTheLengthOfTheFirstClipOfThatName) {
    EXPECT_FLOAT_EQ(Services::ClipDataProvider::ClipDuration(Character, "Death"), 1.9f);
    EXPECT_FLOAT_EQ(Services::ClipDataProvider::ClipDuration(Character, "Run"), 0.8f);
}

TEST_F(ClipDataProviderTest, MissingClipIsAnOutOfRangeErrorNamingIt) {
    // "death" differs from a stored clip only in case, so the match must be exact.
    for (const char* name : {"Jump", "death", ""}) {
        try {
            Services::ClipDataProvider::ClipDuration(Character, name);
            ADD_FAILURE() << "no error for " << name;
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Can't find clip of name ") + name);
        }
    }
}

} // namespace
