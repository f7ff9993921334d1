/*
 * Checks how timeline JSON is turned into a Timeline, and which message comes out when it can't
 * be. Text goes through JsonText::Parse and then TimelineJson::Read; the first two tests look at
 * the resulting tracks and signals, one with a full document and one with little more than a
 * duration. The parameterised test feeds in one broken document at a time and compares the whole
 * text of the JsonError.
 */
#include "engine/Json/JsonText.h"
#include "engine/Timeline/TimelineJson.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

// Holds the forms a reader has to accept: keys and signals out of time order, "offset" and the
// last track's field names in lower case, a move without an interpolation, a rotation of two
// numbers, a span that ends at 9 in a timeline of 4.5, and a signal exactly on the duration.
const char* TIMELINE = R"({
  "Duration": 4.5,
  "Activations": [ { "Part": "Camera", "Spans": [ { "Start": 0, "End": 4 }, { "Start": 4.25, "End": 9 } ] } ],
  "Moves": [ { "Part": "Camera", "Property": "offset", "Interpolation": "EaseInOut",
               "Keys": [ { "Time": 3, "Value": [0, 0, 6] }, { "Time": 0, "Value": [0, 0, 0] } ] },
             { "Part": "Walker", "Property": "Rotation", "Keys": [ { "Time": 1, "Value": [0, 90] } ] } ],
  "Parameters": [ { "Part": "Walker", "Parameter": "IsMoving",
                    "Keys": [ { "Time": 3, "Value": false }, { "Time": 0.5, "Value": true } ] },
                  { "part": "Walker", "parameter": "Pace", "keys": [ { "time": 1, "value": 0.75 } ] } ],
  "Signals": [ { "Time": 4.5, "Name": "ActivateSceneObjects" }, { "Time": 1, "Name": "OpenDoor" },
               { "Time": 2, "Name": "CloseDoor" } ]
})";

TEST(TimelineJsonTest, ReadsTheDurationTracksAndSignalsSortedByTime) {
    const Timeline timeline = TimelineJson::Read(JsonText::Parse(TIMELINE));
    EXPECT_FLOAT_EQ(timeline.Duration, 4.5f);

    ASSERT_EQ(timeline.Activations.size(), 1u);
    EXPECT_EQ(timeline.Activations[0].Part, "Camera");
    ASSERT_EQ(timeline.Activations[0].Spans.size(), 2u);
    EXPECT_FLOAT_EQ(timeline.Activations[0].Spans[1].Start, 4.25f);
    // Kept as written, not cut down to the duration of 4.5.
    EXPECT_FLOAT_EQ(timeline.Activations[0].Spans[1].End, 9.0f);

    ASSERT_EQ(timeline.Moves.size(), 2u);
    const AnimationTrack& camera = timeline.Moves[0];
    EXPECT_EQ(camera.Part, "Camera");
    EXPECT_EQ(camera.Property, AnimatedProperty::Offset);
    EXPECT_EQ(camera.Interpolation, KeyInterpolation::EaseInOut);
    ASSERT_EQ(camera.Keys.size(), 2u);
    // The key at 0 is written second in the JSON and has to come first here, as keys are sorted
    // when read.
    EXPECT_FLOAT_EQ(camera.Keys[0].Time, 0.0f);
    // The three numbers fill x, y and z, and w stays 0.
    EXPECT_EQ(camera.Keys[1].Value, glm::vec4(0, 0, 6, 0));
    EXPECT_EQ(timeline.Moves[1].Property, AnimatedProperty::Rotation);
    // The Walker's move names no interpolation, so it gets the linear default.
    EXPECT_EQ(timeline.Moves[1].Interpolation, KeyInterpolation::Linear);

    ASSERT_EQ(timeline.Parameters.size(), 2u);
    const ParameterTrack& moving = timeline.Parameters[0];
    EXPECT_EQ(moving.Part, "Walker");
    EXPECT_EQ(moving.Parameter, "IsMoving");
    // The JSON has no type field: keys with booleans make a Bool track and keys with numbers a
    // Float one. Both store floats, true as 1 and false as 0.
    EXPECT_EQ(moving.Type, AnimatorParameterType::Bool);
    ASSERT_EQ(moving.Keys.size(), 2u);
    EXPECT_FLOAT_EQ(moving.Keys[0].Time, 0.5f);
    EXPECT_FLOAT_EQ(moving.Keys[0].Value, 1.0f);
    EXPECT_FLOAT_EQ(moving.Keys[1].Value, 0.0f);
    EXPECT_EQ(timeline.Parameters[1].Parameter, "Pace");
    EXPECT_EQ(timeline.Parameters[1].Type, AnimatorParameterType::Float);
    EXPECT_FLOAT_EQ(timeline.Parameters[1].Keys[0].Value, 0.75f);

    ASSERT_EQ(timeline.Signals.size(), 3u);
    // Written at 4.5, 1 and 2, read back as 1, 2 and 4.5.
    EXPECT_EQ(timeline.Signals[0].Name, "OpenDoor");
    EXPECT_EQ(timeline.Signals[1].Name, "CloseDoor");
    EXPECT_EQ(timeline.Signals[2].Name, "ActivateSceneObjects");
    EXPECT_FLOAT_EQ(timeline.Signals[2].Time, 4.5f);
}

TEST(TimelineJsonTest, OnlyTheDurationIsRequired) {
    // A duration of 0 is allowed, and a list that is null counts as one left out.
    const Timeline timeline = TimelineJson::Read(JsonText::Parse(R"({ "Duration": 0, "Signals": null })"));
    EXPECT_FLOAT_EQ(timeline.Duration, 0.0f);
    EXPECT_TRUE(timeline.Activations.empty());
    EXPECT_TRUE(timeline.Moves.empty());
    EXPECT_TRUE(timeline.Parameters.empty());
    EXPECT_TRUE(timeline.Signals.empty());
}

// Name becomes the end of the test's name, so it has to be unique and made of letters, digits or
// underscores. Message is the full expected text, not a part to search for.
struct FaultCase {
    const char* Name;
    const char* Json;
    const char* Message;
};

class TimelineJsonFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TimelineJsonFaultTest, IsAJsonErrorNamingWhereTheFaultLies) {
    const FaultCase& c = GetParam();
    try {
        TimelineJson::Read(JsonText::Parse(c.Json));
        // FAIL returns from the test, so a document read without an error can't pass. An exception
        // of another type isn't caught below and fails the test as well.
        FAIL() << "read without an error";
    } catch (const JsonError& error) {
        EXPECT_EQ(std::string(error.what()), c.Message);
    }
}

// A message leads from the outer list to the field, with indexes from 0: the second signal, at 5
// in a timeline of 4, gives "Signals[1]: Time: 5 is above 4". A move key before the start is
// reported for its whole Keys list, while a bad parameter value names its key. Colour gets a
// message of its own, as it is a known property that a timeline doesn't move, unlike Wobble. A
// span has to end after its start, so 2 to 2 is already a fault.
INSTANTIATE_TEST_SUITE_P(
    Faults, TimelineJsonFaultTest,
    ::testing::Values(
        FaultCase{"NoDuration", R"({ "Signals": [] })", "Duration: missing"},
        FaultCase{"ANegativeDuration", R"({ "Duration": -1 })", "Duration: -1 is below 0"},
        FaultCase{"ADurationOfText", R"({ "Duration": "long" })",
                  "Duration: Expected a number, found string"},
        FaultCase{"AListThatIsNone", R"({ "Duration": 1, "Moves": {} })", "Moves: not a list"},
        FaultCase{"ASignalAfterTheEnd", R"({ "Duration": 4, "Signals": [ { "Time": 1, "Name": "A" }, { "Time": 5, "Name": "B" } ] })",
                  "Signals[1]: Time: 5 is above 4"},
        FaultCase{"ASignalBeforeTheStart", R"({ "Duration": 4, "Signals": [ { "Time": -0.5, "Name": "A" } ] })",
                  "Signals[0]: Time: -0.5 is below 0"},
        FaultCase{"ASignalWithoutAName", R"({ "Duration": 4, "Signals": [ { "Time": 1 } ] })",
                  "Signals[0]: Name: missing"},
        FaultCase{"ASignalWithoutATime", R"({ "Duration": 4, "Signals": [ { "Name": "A" } ] })",
                  "Signals[0]: Time: missing"},
        FaultCase{"ASpanThatEndsAtItsStart",
                  R"({ "Duration": 4, "Activations": [ { "Part": "A", "Spans": [ { "Start": 2, "End": 2 } ] } ] })",
                  "Activations[0]: Spans[0]: End: 2 is not after the start 2"},
        FaultCase{"AMoveThatColours",
                  R"({ "Duration": 4, "Moves": [ { "Part": "A", "Property": "Colour", "Keys": [] } ] })",
                  "Moves[0]: Property: a timeline moves an offset, a scale or a rotation"},
        FaultCase{"AMoveOfAnUnknownProperty",
                  R"({ "Duration": 4, "Moves": [ { "Property": "Wobble" } ] })",
                  "Moves[0]: Property: unknown value \"Wobble\""},
        FaultCase{"AMoveKeyBeforeTheStart",
                  R"({ "Duration": 4, "Moves": [ { "Keys": [ { "Time": -1, "Value": 1 } ] } ] })",
                  "Moves[0]: Keys: a time of -1 is before the start"},
        FaultCase{"AParameterWithoutAName",
                  R"({ "Duration": 4, "Parameters": [ { "Part": "A", "Keys": [] } ] })",
                  "Parameters[0]: Parameter: missing"},
        FaultCase{"AParameterOfMixedValues",
                  R"({ "Duration": 4, "Parameters": [ { "Parameter": "P", "Keys": [ { "Time": 0, "Value": true }, { "Time": 1, "Value": 2 } ] } ] })",
                  "Parameters[0]: Keys: booleans and numbers mixed"},
        FaultCase{"AParameterValueOfText",
                  R"({ "Duration": 4, "Parameters": [ { "Parameter": "P", "Keys": [ { "Time": 0, "Value": "on" } ] } ] })",
                  "Parameters[0]: Keys[0]: Value: Expected a number, found string"},
        FaultCase{"AParameterKeyWithoutAValue",
                  R"({ "Duration": 4, "Parameters": [ { "Parameter": "P", "Keys": [ { "Time": 0 } ] } ] })",
                  "Parameters[0]: Keys[0]: Value: missing"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

} // namespace
