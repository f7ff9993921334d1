// Runs the desktop program itself over a damaged copy of its content: it stops before opening a
// window, with one line naming the file, the key and what is wrong.
#include "Content/ContentFiles.h"

#include "engine/Desktop/DesktopHost.h"
#include "engine/Json/JsonText.h"

#include "support/CaseName.h"
#include "support/DesktopGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

using Engine::Json;
using TestSupport::ProgramRunner;

// One row of the table below. Damage gets the whole text of File and returns what is written in
// its place. What is the exact rest of the line, or null where only the opening "Not JSON: " is
// checked and the words after it are left open.
struct DamagedContent {
    const char* Name;
    const char* File;
    std::function<std::string(const std::string&)> Damage;
    // What follows "<content folder>/<file>: " on the program's one line.
    const char* What;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const DamagedContent& damaged) { return out << damaged.Name; }

// The edit works on the parsed tree and the result is dumped again, so the file stays valid JSON
// and the run stops on its content, not on its syntax.
std::string Edited(const std::string& text, const std::function<void(Json&)>& edit) {
    Json json = Engine::JsonText::Parse(text);
    edit(json);
    return Engine::JsonText::Dump(json);
}

const DamagedContent CASES[] = {
    {"base spells truncated", "config/base_spells.json",
     [](const std::string& text) { return text.substr(0, text.size() / 2); }, nullptr},
    {"base spells empty", "config/base_spells.json", [](const std::string&) { return std::string(); },
     "the file is empty"},
    {"a level without rooms", "config/levels.json",
     [](const std::string& text) { return Edited(text, [](Json& j) { j["Levels"][0]["Rooms"] = Json::array(); }); },
     "Levels[0]: Rooms: a level has no rooms"},
    {"physics without ignored collisions", "config/physics.json",
     [](const std::string& text) { return Edited(text, [](Json& j) { j.erase("IgnoredCollisions"); }); },
     "IgnoredCollisions: missing"},
    {"a currency icon of the wrong type", "config/currencies.json",
     [](const std::string& text) { return Edited(text, [](Json& j) { j["CurrencySprites"]["Coin"] = 5; }); },
     "CurrencySprites: Coin: Expected a string, found number"},
};

class DesktopDamagedContent : public ::testing::TestWithParam<DamagedContent> {};

TEST_P(DesktopDamagedContent, StopsBeforeTheWindowWithOneLineNamingTheFileAndTheKey) {
    TestSupport::TemporaryFolder folder;
    const std::filesystem::path content = folder.Path() / "content";
    // Copies the whole folder, so that the one damaged file is the only difference and the content
    // the other tests use stays untouched.
    std::filesystem::copy(Content::ContentFiles::Folder(), content, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content / GetParam().File;
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    // The text was read in full before this, as opening with trunc empties the file. The temporary
    // stream closes at the end of the statement, so the damage is on disk before the program
    // starts.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << GetParam().Damage(text.str());

    ProgramRunner runner = TestSupport::DesktopGame(folder);
    runner.Arguments({"--content", content.string(), "--quit-after-frames", "120"});
    const auto run = runner.Run();

    ASSERT_TRUE(run.ExitedWith(Engine::DesktopHost::EXIT_CODE_FAILED)) << run.Output;
    const std::string prefix = file.string() + ": ";
    ASSERT_TRUE(run.Output.starts_with(prefix)) << run.Output;
    // Without a newline in the output this takes all of it, and the last check then fails because
    // it expects one.
    const std::string line = run.Output.substr(0, run.Output.find('\n'));
    if (GetParam().What) EXPECT_EQ(line, prefix + GetParam().What);
    else EXPECT_TRUE(line.starts_with(prefix + "Not JSON: ")) << line;
    EXPECT_EQ(run.Output, line + "\n") << "one line and nothing else: no window, no scene";
}

// GoogleTest allows only letters, digits and underscores in a case's name, so the names in the
// table, which have spaces, cannot serve as they are.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopDamagedContent, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

// The counterpart of the cases above: the same option with undamaged content must reach the
// window, so their failures come from the damage and not from the option.
TEST(DesktopDamagedContent, TheShippedContentGivenByTheOptionStartsTheGame) {
    TestSupport::TemporaryFolder folder;
    ProgramRunner runner = TestSupport::DesktopGame(folder);
    runner.Arguments({"--content", Content::ContentFiles::Folder().string(), "--quit-after-frames", "120"});
    const auto run = runner.Run();
    ASSERT_TRUE(run.ExitedWith(0)) << run.Output;
    EXPECT_NE(run.Output.find("Window "), std::string::npos) << run.Output;
}

} // namespace
