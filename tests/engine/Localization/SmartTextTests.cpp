/*
 * Checks how SmartText replaces {name} places with values and what it leaves alone. A table of
 * cases runs through one parameterized test that compares both the result and the list of names
 * without a value; the remaining tests cover listing place names and replacing a variable.
 */
#include "engine/Localization/SmartText.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct FormatCase {
    std::string Text;
    std::string Expected;
    std::vector<std::string> Missing;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a case in its messages.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << '"' << c.Text << '"'; }

class SmartTextTest : public ::testing::TestWithParam<FormatCase> {
protected:
    static LocalizedVariables Variables() {
        LocalizedVariables variables;
        // The two floats show that a fraction is kept while a whole number loses its point: 1.5
        // and 2.
        variables.SetInt("amount", 20).SetFloat("rate", 1.5f).SetFloat("whole", 2.0f).SetString("time", "01:02:03");
        variables.SetString("braces", "{amount}");
        return variables;
    }
};

TEST_P(SmartTextTest, FillsNamedPlaces) {
    const FormatCase& c = GetParam();
    std::vector<std::string> missing;
    EXPECT_EQ(SmartText::Format(c.Text, Variables(), &missing), c.Expected);
    EXPECT_EQ(missing, c.Missing);
}

// In {{amount}} the outer braces are plain text and only the inner pair is replaced, giving {20}.
// Braces around nothing or around words with spaces are no place either, so they are not reported
// as missing.
INSTANTIATE_TEST_SUITE_P(
    Texts, SmartTextTest,
    ::testing::Values(FormatCase{"You are missing {amount} coins", "You are missing 20 coins", {}},
                      FormatCase{"x{rate} and x{whole}", "x1.5 and x2", {}},
                      FormatCase{"Refill in {time}", "Refill in 01:02:03", {}},
                      FormatCase{"{amount}/{amount}", "20/20", {}},
                      FormatCase{"Не хватает монет: {amount}", "Не хватает монет: 20", {}},
                      // A value is written as it is, never read as a place itself.
                      FormatCase{"{braces}", "{amount}", {}},
                      FormatCase{"{count} cards, {amount} coins", "{count} cards, 20 coins", {"count"}},
                      FormatCase{"open { brace", "open { brace", {}}, FormatCase{"unclosed {amount", "unclosed {amount", {}},
                      FormatCase{"empty {} and {not a name}", "empty {} and {not a name}", {}},
                      FormatCase{"{{amount}}", "{20}", {}}, FormatCase{"", "", {}}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Text); });

TEST(SmartTextPlacesTest, ListsDistinctNamesInOrder) {
    // The second value is dropped as a repeat, and { x } is no place because of its spaces.
    EXPECT_EQ(SmartText::PlaceNames("{value}/{maxValue} and {value}, { x }"),
              (std::vector<std::string>{"value", "maxValue"}));
}

TEST(LocalizedVariablesTest, SettingANameAgainReplacesItsValue) {
    LocalizedVariables variables;
    // The type changes along with the value, and the count stays at 1.
    variables.SetInt("value", 1).SetString("value", "one");
    EXPECT_EQ(variables.Count(), 1u);
    EXPECT_EQ(LocalizedVariables::ToText(*variables.Find("value")), "one");
    variables.Remove("value");
    EXPECT_TRUE(variables.Empty());
}

} // namespace
