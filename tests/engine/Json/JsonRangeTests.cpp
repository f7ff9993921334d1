/*
 * Checks that reading JSON values into C++ numbers and enums either gives a value within its
 * limits or throws JsonError. The error texts are compared where a reader depends on them to find
 * the bad value. Colour is a small enum made for the last two tests.
 */
#include "engine/Json/JsonFields.h"
#include "engine/Json/JsonText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Engine::Json;
using Engine::JsonError;
using Engine::JsonFields;
using Engine::JsonText;

// Turns the outcome into text so that one table can hold both results: the error's message, or an
// empty string when the number was accepted.
std::string IntegerError(const char* text, int min, int max) {
    try {
        JsonFields::Integer<int>(JsonText::Parse(text), min, max);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "";
}

TEST(JsonRangeTest, AWholeNumberOutsideItsRangeOrItsTypeIsAnErrorNeverAWrappedValue) {
    struct Case {
        const char* Text;
        int Min;
        int Max;
        std::string Error;
    };
    // Both ends of the range are accepted. 4294967296 is 2^32 and would wrap to 0 in 32 bits, and
    // 18446744073709551615 is 2^64 - 1 and would wrap to -1; both results would pass the range
    // check, so the error must come before any narrowing.
    const Case cases[] = {
        {"7", 0, 10, ""},
        {"0", 0, 10, ""},
        {"10", 0, 10, ""},
        {"11", 0, 10, "11 is out of range 0 to 10"},
        {"-1", 0, 10, "-1 is out of range 0 to 10"},
        {"1e30", 0, 10, "Expected a whole number, found number"},
        {"2.5", 0, 10, "Expected a whole number, found number"},
        {"4294967296", INT32_MIN, INT32_MAX, "A whole number is out of range"},
        {"18446744073709551615", INT32_MIN, INT32_MAX, "A whole number is out of range"},
        {"\"7\"", 0, 10, "Expected a whole number, found string"},
    };
    for (const Case& c : cases) EXPECT_EQ(IntegerError(c.Text, c.Min, c.Max), c.Error) << c.Text;
}

TEST(JsonRangeTest, ANumberMustBeFiniteAndInItsRange) {
    EXPECT_FLOAT_EQ(JsonFields::Number(JsonText::Parse("2.5"), 0, 3), 2.5f);
    EXPECT_FLOAT_EQ(JsonFields::Number(JsonText::Parse("3"), 0, 3), 3.0f);
    EXPECT_THROW(JsonFields::Number(JsonText::Parse("3.5"), 0, 3), JsonError);
    EXPECT_THROW(JsonFields::Number(JsonText::Parse("-0.5"), 0, 3), JsonError);
    // Beyond single precision the number reads as infinite.
    EXPECT_THROW(JsonFields::Number(JsonText::Parse("1e39")), JsonError);
    EXPECT_THROW(JsonFields::Number(JsonText::Parse("true")), JsonError);
}

TEST(JsonRangeTest, AMemberReadNamesTheMemberAndAMissingOneKeepsTheValue) {
    const Json object = JsonText::Parse(R"({"Size": 1e30, "Speed": 2})");
    int size = 40;
    try {
        JsonFields::ReadInteger(object, "Size", size, 1, 1000);
        FAIL() << "1e30 was read as a size";
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "Size: Expected a whole number, found number");
    }
    // The failed read must leave the caller's default in place.
    EXPECT_EQ(size, 40);
    // A missing member is no error here: the call returns false and keeps the value, while
    // Required below throws for the same name.
    EXPECT_FALSE(JsonFields::ReadInteger(object, "Count", size, 1, 1000));
    EXPECT_EQ(size, 40);
    float speed = 0;
    EXPECT_TRUE(JsonFields::ReadNumber(object, "Speed", speed, 0, 10));
    EXPECT_FLOAT_EQ(speed, 2);
    EXPECT_THROW(JsonFields::Required(object, "Count"), JsonError);
    // The lookup ignores the case of the first letter, and comparing addresses shows that the
    // member itself is returned, not a copy.
    EXPECT_EQ(&JsonFields::Required(object, "speed"), &object["Speed"]);
}

// The gap at 2 lets the tests tell a check against the named members from a mere check between
// lowest and highest.
enum class Colour : std::int32_t { Red = 1, Blue = 3 };

} // namespace

// The specialization has to stand in a namespace that encloses Engine, so the unnamed namespace
// closes before it and reopens after. It must also precede the first use of the names for Colour.
template <>
struct Engine::EnumNames<Colour> {
    static constexpr EnumEntry<Colour> ENTRIES[] = {{Colour::Red, "Red"}, {Colour::Blue, "Blue"}};
};

namespace {

TEST(JsonRangeTest, AnEnumNumberMustNameAMember) {
    EXPECT_EQ(JsonFields::EnumNumber<Colour>(JsonText::Parse("3")), Colour::Blue);
    EXPECT_THROW(JsonFields::EnumNumber<Colour>(JsonText::Parse("2")), JsonError);
    EXPECT_THROW(JsonFields::EnumNumber<Colour>(JsonText::Parse("1e30")), JsonError);
}

TEST(JsonRangeTest, AnEnumNameMustNameAMemberAndTheErrorSaysWhatWasAskedFor) {
    EXPECT_EQ(JsonFields::EnumName<Colour>(JsonText::Parse("\"Blue\""), "colour"), Colour::Blue);
    try {
        JsonFields::EnumName<Colour>(JsonText::Parse("\"Green\""), "colour");
        // Unlike FAIL, this does not leave the test, so the last check still runs.
        ADD_FAILURE() << "Green names no colour";
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "unknown colour Green");
    }
    // 3 is the value of Blue, yet a read by name must not accept it.
    EXPECT_THROW(JsonFields::EnumName<Colour>(JsonText::Parse("3"), "colour"), JsonError) << "a number is no name";
}

} // namespace
