/*
 * Pins the JSON form of a type and value pair: what is written, how leniently it is read back, and
 * what is refused. The pair is tried with an enum and a number as well as with a string and a
 * list.
 */
#include "Services/TypeValueDataService.h"
#include "engine/Json/JsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The numbers are spelled out because the enum is stored as its number: Crystal appears in the
// text as 1.
enum class Coin { Coin = 0, Crystal = 1, Star = 2 };

using Reward = Services::TypeValueDataService<Coin, int>;

TEST(TypeValueDataServiceTest, WritesTypeAndValueMembersAndReadsThemBack) {
    std::vector<Reward> rewards{{Coin::Crystal, 50}, {Coin::Star, 3}};
    std::string text = Engine::JsonText::Write(rewards);
    EXPECT_NE(text.find("\"Type\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Value\": 50"), std::string::npos) << text;
    EXPECT_LT(text.find("\"Type\""), text.find("\"Value\""));

    auto read = Engine::JsonText::Read<std::vector<Reward>>(text);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Type(), Coin::Crystal);
    EXPECT_EQ(read[0].Value(), 50);
    EXPECT_EQ(read[1].Type(), Coin::Star);
    EXPECT_EQ(read[1].Value(), 3);
}

TEST(TypeValueDataServiceTest, ReadsMemberNamesWithoutRegardToCaseAndNestedValues) {
    using Slots = Services::TypeValueDataService<std::string, std::vector<int>>;
    auto read = Engine::JsonText::Read<Slots>(R"({"type": "Hat", "VALUE": [2, 5]})");
    EXPECT_EQ(read.Type(), "Hat");
    EXPECT_EQ(read.Value(), (std::vector<int>{2, 5}));

    // A missing member is no error: Type keeps its zero value, which is Coin::Coin here.
    auto partial = Engine::JsonText::Read<Reward>(R"({"Value": 7})");
    EXPECT_EQ(partial.Type(), Coin::Coin);
    EXPECT_EQ(partial.Value(), 7);
}

// Text in place of a number must throw and not quietly become 0.
TEST(TypeValueDataServiceTest, ValueOfTheWrongKindIsAJsonError) {
    EXPECT_THROW(Engine::JsonText::Read<Reward>(R"({"Type": 1, "Value": "many"})"), Engine::JsonError);
}

} // namespace
