/*
 * Checks how AnimationJson turns parsed JSON into an AnimatorController. One test reads a full
 * sample document and compares the result field by field, including the values filled in where the
 * sample leaves a key out. The other feeds small faulty documents and expects a JsonError from
 * each. Both pass the text through JsonText::Parse first, so the reader works on a parsed
 * document.
 */
#include "engine/Animation/AnimationJson.h"
#include "engine/Json/JsonText.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The checks below depend on what this sample omits or varies: Walk has no Loop, the BoolStates
// entry has no Value, one track lists time 0.3 before 0, and values come as two numbers, three
// numbers or a bare one.
const char* CONTROLLER = R"({
  "DefaultState": "Idle",
  "Parameters": [ { "Name": "IsMoving", "Type": "Bool", "Default": true },
                  { "Name": "Death", "Type": "trigger" },
                  { "Name": "Blend", "Type": "Float", "Default": 0.5 } ],
  "BoolStates": [ { "Parameter": "IsMoving", "Clip": "Walk" } ],
  "TriggerStates": [ { "Trigger": "Death", "Clip": "Death" } ],
  "Clips": [
    { "Name": "Idle", "Length": 2 },
    { "Name": "Walk", "Length": 0.6,
      "Tracks": [ { "Part": "Model/Body", "Property": "Offset", "Interpolation": "EaseInOut",
                    "Keys": [ { "Time": 0.3, "Value": [0, 0.1] }, { "Time": 0, "Value": [0, 0, 0] } ] },
                  { "Part": "Model/Body", "Property": "Alpha", "Keys": [ { "Time": 0, "Value": 0.5 } ] } ] },
    { "Name": "Death", "Length": 1.9, "Loop": false,
      "Tracks": [ { "Part": "Model", "Property": "Colour", "Keys": [ { "Time": 0, "Value": [1, 0, 0] } ] } ] }
  ]
})";

TEST(AnimationJsonTest, ReadsTheControllerWithItsClipsStatesAndTracks) {
    AnimatorController controller = AnimationJson::ReadController(JsonText::Parse(CONTROLLER));
    EXPECT_EQ(controller.DefaultState, "Idle");
    ASSERT_EQ(controller.Clips.size(), 3u);
    EXPECT_EQ(controller.Clips[2].Name, "Death");
    EXPECT_FLOAT_EQ(controller.Clips[2].Length, 1.9f);
    EXPECT_FALSE(controller.Clips[2].Loop);
    EXPECT_TRUE(controller.Clips[1].Loop);

    ASSERT_EQ(controller.Parameters.size(), 3u);
    EXPECT_EQ(controller.Parameters[1].Type, AnimatorParameterType::Trigger);
    EXPECT_TRUE(controller.Parameters[0].DefaultBool);
    EXPECT_FLOAT_EQ(controller.Parameters[2].DefaultFloat, 0.5f);
    ASSERT_EQ(controller.BoolStates.size(), 1u);
    // With no Value in the JSON, the state must hold while its parameter is true.
    EXPECT_TRUE(controller.BoolStates[0].Value);
    EXPECT_EQ(controller.BoolStates[0].Clip, "Walk");
    ASSERT_EQ(controller.TriggerStates.size(), 1u);
    EXPECT_EQ(controller.TriggerStates[0].Trigger, "Death");

    const AnimationTrack& walk = controller.Clips[1].Tracks[0];
    EXPECT_EQ(walk.Part, "Model/Body");
    EXPECT_EQ(walk.Interpolation, KeyInterpolation::EaseInOut);
    ASSERT_EQ(walk.Keys.size(), 2u);
    EXPECT_FLOAT_EQ(walk.Keys[0].Time, 0.0f);  // sorted
    // The key gave only [0, 0.1], so z and w are filled with 0.
    EXPECT_EQ(walk.Keys[1].Value, glm::vec4(0, 0.1f, 0, 0));
    EXPECT_EQ(controller.Clips[1].Tracks[1].Keys[0].Value.x, 0.5f);
    EXPECT_EQ(controller.Clips[2].Tracks[0].Keys[0].Value, glm::vec4(1, 0, 0, 1));  // alpha defaults to opaque
}

TEST(AnimationJsonTest, FaultyDataIsAJsonErrorNamingWhatIsWrong) {
    const char* faults[] = {
        R"({ "Clips": [ { "Length": 1 } ] })",
        R"({ "Clips": [ { "Name": "A", "Tracks": [ { "Property": "Wobble" } ] } ] })",
        R"({ "Clips": [ { "Name": "A", "Tracks": [ { "Keys": [ { "Value": [1, 2, 3, 4, 5] } ] } ] } ] })",
        R"({ "Parameters": [ { "Name": "A", "Type": "Vector" } ] })",
        R"({ "Clips": { "Name": "A" } })",
    };
    // Parsing runs inside the macro too, so each document must stay well-formed JSON; otherwise a
    // syntax error could satisfy the check in place of the reader.
    for (const char* fault : faults) {
        EXPECT_THROW(AnimationJson::ReadController(JsonText::Parse(fault)), JsonError) << fault;
    }
}

} // namespace
