/*
 * Pins the exact text that the JSON layer writes and the input that it accepts or refuses. A small
 * record with its own ToJson and FromJson goes out through JsonText::Write and back through
 * JsonText::Read, which covers member order, defaults and enums. Other tests use Parse directly,
 * for repeated names and agreement with the underlying library, or DateTimeText, whose Format and
 * Parse must undo each other down to 100 ns.
 */
#include "engine/Json/DateTimeText.h"
#include "engine/Json/JsonFields.h"
#include "engine/Json/JsonText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <vector>

namespace JsonTestRecords {

enum class Group { Master = 0, Music = 1, Sound = 4 };
enum class Kind { None, Gun, Field };

struct Spell {
    Kind Type = Kind::None;
    bool Unlocked = false;
    int Level = 1;
    float Cooldown = 0.7f;
};

// The order of these calls is the order of the members in the written text. The names have to
// match those in FromJson, and both functions stay in the record's namespace, where
// argument-dependent lookup finds them for a Spell.
void ToJson(Engine::Json& json, const Spell& spell) {
    Engine::JsonFields::Write(json, "Type", spell.Type);
    Engine::JsonFields::Write(json, "Unlocked", spell.Unlocked);
    Engine::JsonFields::Write(json, "Level", spell.Level);
    Engine::JsonFields::Write(json, "Cooldown", spell.Cooldown);
}

void FromJson(const Engine::Json& json, Spell& spell) {
    Engine::JsonFields::Read(json, "Type", spell.Type);
    Engine::JsonFields::Read(json, "Unlocked", spell.Unlocked);
    Engine::JsonFields::Read(json, "Level", spell.Level);
    Engine::JsonFields::Read(json, "Cooldown", spell.Cooldown);
}

bool operator==(const Spell& a, const Spell& b) {
    return a.Type == b.Type && a.Unlocked == b.Unlocked && a.Level == b.Level && a.Cooldown == b.Cooldown;
}

} // namespace JsonTestRecords

// Gives Group its names; Kind has no such specialization, and the tests expect it to be written as
// a number. It has to come before the first use that would instantiate EnumNames for Group.
template <>
struct Engine::EnumNames<JsonTestRecords::Group> {
    static constexpr EnumEntry<JsonTestRecords::Group> ENTRIES[] = {
        {JsonTestRecords::Group::Master, "Master"},
        {JsonTestRecords::Group::Music, "Music"},
        {JsonTestRecords::Group::Sound, "Sound"},
    };
};

using namespace Engine;
using namespace JsonTestRecords;
using namespace std::chrono;

TEST(JsonTextTest, RecordIsIndentedByTwoInDeclarationOrderWithEnumsAsNumbers) {
    Spell spell{Kind::Field, true, 3, 0.7f};
    // Field is the third enumerator, hence 2. Widened to double, 0.7f is about 0.699999988, so the
    // expected 0.7 asks for the shortest digits that still give the same float.
    EXPECT_EQ(JsonText::Write(spell),
              "{\n"
              "  \"Type\": 2,\n"
              "  \"Unlocked\": true,\n"
              "  \"Level\": 3,\n"
              "  \"Cooldown\": 0.7\n"
              "}");
    EXPECT_EQ(JsonText::Read<Spell>(JsonText::Write(spell)), spell);
}

TEST(JsonTextTest, SingleValuesAreBareJson) {
    EXPECT_EQ(JsonText::Write(70.0f), "70.0");
    EXPECT_EQ(JsonText::Write(0.1f), "0.1");
    EXPECT_EQ(JsonText::Write(12), "12");
    EXPECT_EQ(JsonText::Write(Kind::Gun), "1");
    EXPECT_EQ(JsonText::Read<float>("0.7"), 0.7f);
    EXPECT_EQ(JsonText::Read<float>("1"), 1.0f);
}

TEST(JsonTextTest, MembersMatchExactlyElseIgnoringCaseAndMissingOnesKeepDefaults) {
    // LEVEL comes first and would match Level without regard to case, but the exact spelling later
    // in the object gives 4. The member type has no exact rival and so fills Type, while Extra
    // matches nothing and is passed over.
    Spell spell = JsonText::Read<Spell>(R"({"type": 1, "LEVEL": 5, "Level": 4, "Extra": "ignored"})");
    EXPECT_EQ(spell.Type, Kind::Gun);
    EXPECT_EQ(spell.Level, 4);          // the exact name wins over a case-insensitive one
    EXPECT_FALSE(spell.Unlocked);       // missing: the constructor's value
    EXPECT_EQ(spell.Cooldown, 0.7f);
}

TEST(JsonTextTest, EnumKeyedDictionaryUsesMemberNames) {
    std::map<Group, float> volumes{{Group::Music, 1.0f}, {Group::Sound, 0.7f}};
    EXPECT_EQ(JsonText::Write(volumes), "{\n  \"Music\": 1.0,\n  \"Sound\": 0.7\n}");
    EXPECT_EQ(JsonText::Read<decltype(volumes)>(JsonText::Write(volumes)), volumes);
    // Names read back without regard to case; a value without a name travels as its number.
    auto read = JsonText::Read<std::map<Group, float>>(R"({"music": 0.5, "2": 0.25})");
    EXPECT_EQ(read, (std::map<Group, float>{{Group::Music, 0.5f}, {static_cast<Group>(2), 0.25f}}));
    EXPECT_EQ(JsonText::Write(std::map<Group, int>{{static_cast<Group>(2), 1}}), "{\n  \"2\": 1\n}");
}

TEST(JsonTextTest, NestedContainersAndOptionalsRoundTrip) {
    std::map<std::string, std::vector<Spell>> slots{{"A", {Spell{}, Spell{Kind::Gun, true, 2, 1.5f}}}, {"B", {}}};
    EXPECT_EQ(JsonText::Read<decltype(slots)>(JsonText::Write(slots)), slots);
    std::map<int, std::optional<int>> maybe{{1, 5}, {2, std::nullopt}};
    EXPECT_EQ(JsonText::DumpCompact(JsonText::ToJsonValue(maybe)), R"({"1":5,"2":null})");
    EXPECT_EQ(JsonText::Read<decltype(maybe)>(JsonText::Write(maybe)), maybe);
}

TEST(JsonTextTest, ContainersAreReplacedNotMerged) {
    // Three old elements against two new ones: appending would give five, and overwriting in place
    // would leave a trailing 9.
    std::vector<int> values = {9, 9, 9};
    FromJson(JsonText::Parse("[1, 2]"), values);
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
}

TEST(JsonTextTest, ValuesThatDoNotFitTheirTypeThrow) {
    EXPECT_THROW(JsonText::Read<Spell>(R"({"Level": "three"})"), JsonError);
    EXPECT_THROW(JsonText::Read<Spell>(R"({"Unlocked": 1})"), JsonError);
    EXPECT_THROW(JsonText::Read<Spell>("[1]"), JsonError);
    EXPECT_THROW(JsonText::Read<int>("1.5"), JsonError);
    // 2 to the power 32 would become 0 if it were cut down to 32 bits, so it has to be refused by
    // its range.
    EXPECT_THROW(JsonText::Read<int>("4294967296"), JsonError);
    EXPECT_THROW(JsonText::Read<std::vector<int>>("[1, null]"), JsonError);
    EXPECT_THROW((JsonText::Read<std::map<Group, int>>(R"({"Drums": 1})")), JsonError);
    EXPECT_THROW(JsonText::Read<int>("{"), JsonError);
    EXPECT_THROW(JsonText::Read<int>("1 2"), JsonError);
}

TEST(DateTimeTextTest, FormatsRoundTripUtcText) {
    // The second case sits one 100 ns tick before midnight on a leap day, since 9999999 times 100
    // ns is 0.9999999 s. The 1969 case lies before the epoch, where the count is negative and
    // rounding towards zero would pick the wrong day.
    const std::pair<system_clock::time_point, const char*> CASES[] = {
        {sys_days{2026y / December / 18}, "2026-12-18T00:00:00.0000000Z"},
        {sys_days{2024y / February / 29} + 23h + 59min + 59s + 9999999 * 100ns, "2024-02-29T23:59:59.9999999Z"},
        {sys_days{1969y / July / 20} + 20h + 17min + 123ms, "1969-07-20T20:17:00.1230000Z"},
        {system_clock::time_point{}, "1970-01-01T00:00:00.0000000Z"},
    };
    for (const auto& [time, text] : CASES) {
        EXPECT_EQ(DateTimeText::Format(time), text);
        EXPECT_EQ(DateTimeText::Parse(text), time) << text;
    }
}

TEST(DateTimeTextTest, UtcMidnightRoundTripsAsAJsonString) {
    system_clock::time_point midnight = sys_days{2026y / December / 18};
    std::string text = JsonText::Write(midnight);
    EXPECT_EQ(text, "\"2026-12-18T00:00:00.0000000Z\"");
    EXPECT_EQ(JsonText::Read<system_clock::time_point>(text), midnight);
}

TEST(DateTimeTextTest, ReadsOffsetsShortFractionsAndNoZoneAsUtc) {
    system_clock::time_point noonUtc = sys_days{2026y / March / 1} + 12h;
    // An offset is subtracted to reach UTC: 14:30 minus 2:30 is 12:00, and 7:00 minus -5:00 is
    // 12:00.
    EXPECT_EQ(DateTimeText::Parse("2026-03-01T14:30:00+02:30"), noonUtc);
    EXPECT_EQ(DateTimeText::Parse("2026-03-01T07:00:00.000-05:00"), noonUtc);
    EXPECT_EQ(DateTimeText::Parse("2026-03-01T12:00:00"), noonUtc);
    EXPECT_EQ(DateTimeText::Parse("2026-03-01T12:00:00.5Z"), noonUtc + 500ms);
    EXPECT_EQ(DateTimeText::Format(noonUtc + 50ns), "2026-03-01T12:00:00.0000000Z");  // below 100 ns is dropped
}

TEST(DateTimeTextTest, RejectsTextThatIsNotADateTime) {
    // Among the less obvious entries, a fraction may not be empty, eight fraction digits are one
    // too many, the offset hour needs two digits, and an offset of 15 hours is too large.
    const char* INVALID[] = {
        "", "2026-12-18", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2026-12-18T24:00:00Z",
        "2026-12-18T00:60:00Z", "2026-12-18T00:00:60Z", "2026-12-18 00:00:00Z", "2026-12-18T00:00:00.Z",
        "2026-12-18T00:00:00.00000001Z", "2026-12-18T00:00:00+2:00", "2026-12-18T00:00:00+15:00",
        "2026-12-18T00:00:00ZZ", "26-12-18T00:00:00Z",
    };
    for (const char* text : INVALID) EXPECT_THROW(DateTimeText::Parse(text), JsonError) << text;
    EXPECT_THROW(JsonText::Read<system_clock::time_point>("12"), JsonError);
}

TEST(DateTimeTextTest, DatesBeyondTheClockAreRefusedNotWrapped) {
    // The clock's first and last whole seconds still read back exactly.
    const system_clock::time_point first = ceil<seconds>(system_clock::time_point::min());
    // The clock's ends fall inside a second, so the start is rounded up and the end down; rounding
    // outwards would leave its range.
    const system_clock::time_point last = floor<seconds>(system_clock::time_point::max());
    EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(first)), first);
    EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(last)), last);
    const char* BEYOND[] = {
        "9999-12-31T00:00:00.0000000Z", "0001-01-01T00:00:00.0000000Z", "0000-01-01T00:00:00Z",
        "2262-04-12T00:00:00Z",         "1677-09-21T00:00:00Z",
        // Within the clock by its date, beyond it once the zone is taken off.
        "2262-04-11T23:47:16-01:00",
    };
    // The message is checked as well as the type, because malformed text raises JsonError too. The
    // last entry becomes 2262-04-12T00:47:16 in UTC, an hour past the clock's last whole second.
    for (const char* text : BEYOND) {
        try {
            DateTimeText::Parse(text);
            ADD_FAILURE() << "read " << text;
        } catch (const JsonError& error) {
            EXPECT_NE(std::string(error.what()).find("beyond what the clock can hold"), std::string::npos) << error.what();
        }
    }
}

TEST(JsonTextTest, ANameGivenTwiceKeepsItsFirstPlaceAndItsLastValueAndIsListed) {
    std::vector<std::string> duplicates;
    // The listed paths follow JSON Pointer: 1 is the index in List, and the slash in a/b is
    // escaped as ~1.
    Json json = JsonText::Parse(R"({"Coin": 5, "Star": 1, "Coin": -9, "List": [{"a": 1}, {"a/b": 2, "a/b": 3}]})",
                                &duplicates);
    EXPECT_EQ(JsonText::DumpCompact(json), R"({"Coin":-9,"Star":1,"List":[{"a":1},{"a/b":3}]})");
    EXPECT_EQ(duplicates, (std::vector<std::string>{"/Coin", "/List/1/a~1b"}));
    duplicates.clear();
    // A name repeated in another object, or as a value, is no duplicate: names are compared within
    // one object.
    JsonText::Parse(R"({"a": {"b": 1}, "b": [1, {"a": 2}], "c": "a"})", &duplicates);
    EXPECT_TRUE(duplicates.empty());
}

TEST(JsonTextTest, ParsedValuesAreTheLibrarysOwn) {
    const char* TEXTS[] = {
        R"({"a": [1, -2, 3.5, "x", true, null, {}, []], "b": {"c": {"d": [[[]]]}}})", "[]", "12", "\"\\u00e9\"",
        "\xEF\xBB\xBF{\"bom\": 1}", "18446744073709551615", "-9223372036854775808",
    };
    for (const char* text : TEXTS) EXPECT_EQ(JsonText::Parse(text), Json::parse(text)) << text;
}

TEST(JsonTextTest, AWideMapIsWrittenAndReadBackWhole) {
    std::map<std::string, int> wide;
    for (int i = 0; i < 5000; ++i) wide["k" + std::to_string(i)] = i;
    EXPECT_EQ(JsonText::Read<decltype(wide)>(JsonText::Write(wide)), wide);
}
