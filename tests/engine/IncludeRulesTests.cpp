/*
 * Turns the layer rules written in a text and the includes found in a source tree into a list of
 * faults, where an empty list means the tree keeps its rules. ParseRules yields the rules and
 * EngineIncludes the includes; Violations joins both with the folder names and adds what Cycles
 * finds. One test feeds this path made-up rules and includes, so the checker itself is proven, and
 * the other feeds it the real README and sources. Both compare whole lists, so the wording and
 * order of the faults matter.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The layers of engine/ as engine/README.md states them, checked against the includes of the
// engine's sources: no cycle between folders, nothing upwards beyond the one exception the README
// may allow, and no folder left out of the layers.

namespace {

namespace fs = std::filesystem;

struct IncludeRules {
    // Folder name to layer number. A greater number is higher up, so an include points upward when
    // its target has the greater number.
    std::map<std::string, int> LayerOf;
    // At most one "Folder -> Folder" include may point up.
    std::set<std::pair<std::string, std::string>> AllowedUpward;
    std::vector<std::string> Errors;  // faults of the stated rules themselves
};

// One `#include "engine/<To>/..."` in a file of engine/<From>/.
struct Include {
    std::string From;
    std::string To;
    std::string Where;  // file:line
};

// Cuts at commas and trims spaces, so "Scene, Physics" gives "Scene" and "Physics". Empty items
// are dropped, which makes an empty list or a trailing comma harmless.
std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::stringstream stream(list);
    for (std::string item; std::getline(stream, item, ',');) {
        item.erase(0, item.find_first_not_of(' '));
        // For an item of nothing but spaces the line above has already emptied it; here npos + 1
        // wraps to 0, which is still a valid position to erase from.
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// Lines that match neither pattern are skipped, so the rules can stand among ordinary prose and in
// any order. Faults are gathered in Errors instead of thrown, and Violations passes them on.
IncludeRules ParseRules(const std::string& text) {
    static const std::regex LAYER(R"(^Layer (\d+): (.*)$)");
    static const std::regex ALLOWED(R"(^Allowed upward: (.*)$)");
    static const std::regex EXCEPTION(R"(^(\w+) -> (\w+)$)");
    IncludeRules rules;
    bool sawAllowed = false;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, LAYER)) {
            const int layer = std::stoi(match[1]);
            for (const std::string& folder : SplitList(match[2])) {
                // emplace keeps the first entry. With Core under layer 2 and again under layer 0,
                // Core stays in 2 and the repeat becomes an error.
                if (!rules.LayerOf.emplace(folder, layer).second) rules.Errors.push_back(folder + " is in two layers");
            }
        } else if (std::regex_match(line, match, ALLOWED)) {
            sawAllowed = true;
            // "none" counts as a stated line but adds no pair; without this branch it would be
            // reported as an unreadable exception.
            if (match[1] == "none") continue;
            for (const std::string& item : SplitList(match[1])) {
                std::smatch pair;
                if (std::regex_match(item, pair, EXCEPTION)) rules.AllowedUpward.emplace(pair[1], pair[2]);
                else rules.Errors.push_back("unreadable upward exception: " + item);
            }
        }
    }
    if (rules.LayerOf.empty()) rules.Errors.push_back("no layers stated");
    if (!sawAllowed) rules.Errors.push_back("no 'Allowed upward:' line");
    // Counted after the whole text is read, so pairs spread over several "Allowed upward:" lines
    // add up. The set holds a repeated pair once.
    if (rules.AllowedUpward.size() > 1) rules.Errors.push_back("more than one upward include allowed");
    return rules;
}

// Every folder that sits in a cycle, as "A -> B -> A", found by a depth-first walk.
std::vector<std::string> Cycles(const std::vector<Include>& includes) {
    // Sorted containers merge repeated includes and fix the walking order, so the text of a cycle
    // does not depend on the order in which files were scanned.
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& include : includes) edges[include.From].insert(include.To);
    std::vector<std::string> found;
    std::set<std::string> reported;
    std::map<std::string, int> state;  // 1: on the path, 2: done
    std::vector<std::string> path;
    // A std::function held by name lets the walk call itself, which a plain lambda cannot do
    // through its own variable.
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        // The lookup may add an empty entry for a folder that includes nothing. Adding to a
        // std::map leaves iterators and references valid, so the loops already running over edges
        // are not disturbed.
        for (const std::string& next : edges[folder]) {
            // A target still on the path closes a cycle, made of the path from that target
            // onwards. With Physics and Scene including each other, the walk starts at Physics,
            // reaches Scene, meets Physics again and yields "Physics -> Scene -> Physics".
            if (state[next] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " -> ";
                cycle += next;
                if (reported.insert(cycle).second) found.push_back("cycle: " + cycle);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, targets] : edges) {
        if (state[folder] == 0) visit(folder);
    }
    return found;
}

// Faults come in a fixed order: the rules' own errors, folders without a layer, layered names
// without a folder, upward includes, then cycles. The expected lists in the table test rely on it.
std::vector<std::string> Violations(const IncludeRules& rules, const std::set<std::string>& folders,
                                    const std::vector<Include>& includes) {
    std::vector<std::string> found = rules.Errors;
    for (const std::string& folder : folders) {
        if (!rules.LayerOf.contains(folder)) found.push_back(folder + " is in no layer");
    }
    for (const auto& [folder, layer] : rules.LayerOf) {
        if (!folders.contains(folder)) found.push_back(folder + " is in a layer but not in engine/");
    }
    for (const Include& include : includes) {
        auto from = rules.LayerOf.find(include.From);
        auto to = rules.LayerOf.find(include.To);
        // Without a layer on both sides there is no height to compare.
        if (from == rules.LayerOf.end() || to == rules.LayerOf.end()) continue;
        // Includes within one layer pass here, and an exception covers just its own pair and
        // direction: "Scene -> App" does not excuse Physics including App.
        if (to->second > from->second && !rules.AllowedUpward.contains({include.From, include.To})) {
            found.push_back("upward: " + include.Where + " includes " + include.To);
        }
    }
    // Cycles gets the full include list, so an allowed upward include still counts when it closes
    // a cycle.
    for (std::string& cycle : Cycles(includes)) found.push_back(std::move(cycle));
    return found;
}

// A file that cannot be opened gives an empty string, which ParseRules then reports as having no
// layers.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<Include> EngineIncludes(const fs::path& engine) {
    static const std::regex INCLUDE(R"(^\s*#\s*include\s+"engine/(\w+)/)");
    std::vector<Include> includes;
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        // The first part of the relative path is the top folder, so a file nested deeper, such as
        // Scene/Detail/A.cpp, still belongs to Scene.
        const std::string from = fs::relative(entry.path(), engine).begin()->string();
        std::ifstream file(entry.path());
        int number = 0;
        for (std::string line; std::getline(file, line);) {
            ++number;
            std::smatch match;
            // Includes within the same folder are left out; they would otherwise become an edge
            // from a folder to itself and be reported as a cycle.
            if (std::regex_search(line, match, INCLUDE) && match[1] != from) {
                includes.push_back({from, match[1], fs::relative(entry.path(), engine).string() + ":" + std::to_string(number)});
            }
        }
    }
    return includes;
}

// Looks at direct children alone, so nested folders need no layer of their own.
std::set<std::string> EngineFolders(const fs::path& engine) {
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(engine)) {
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    }
    return folders;
}

const std::string FAKE_RULES = "Layer 2: App\nLayer 1: Scene, Physics\nLayer 0: Core\nAllowed upward: none\n";

TEST(IncludeRulesTest, FindsEveryKindOfFaultInATableOfMadeUpIncludes) {
    struct Case {
        const char* Name;
        std::string Rules;
        std::vector<Include> Includes;
        std::vector<std::string> Expected;
    };
    const std::set<std::string> folders{"App", "Scene", "Physics", "Core"};
    // The three-folder cycle uses its own rules with all three in layer 0; under FAKE_RULES, Core
    // including Scene would also be reported as upward. Its last layer follows the "Allowed
    // upward:" line, which shows that order is free.
    const std::vector<Case> cases{
        {"down and across without a cycle", FAKE_RULES,
         {{"App", "Scene", "a"}, {"Physics", "Scene", "b"}, {"Scene", "Core", "c"}}, {}},
        {"two folders include each other", FAKE_RULES,
         {{"Scene", "Physics", "Scene/A.h:3"}, {"Physics", "Scene", "Physics/B.h:4"}},
         {"cycle: Physics -> Scene -> Physics"}},
        {"a longer cycle through three folders", "Layer 0: Core, Scene, Physics\nAllowed upward: none\nLayer 1: App\n",
         {{"Core", "Scene", "a"}, {"Scene", "Physics", "b"}, {"Physics", "Core", "c"}},
         {"cycle: Core -> Scene -> Physics -> Core"}},
        {"an include up a layer", FAKE_RULES, {{"Scene", "App", "Scene/C.cpp:2"}}, {"upward: Scene/C.cpp:2 includes App"}},
        {"the one allowed upward include", "Layer 2: App\nLayer 1: Scene, Physics\nLayer 0: Core\nAllowed upward: Scene -> App\n",
         {{"Scene", "App", "Scene/C.cpp:2"}}, {}},
        {"an allowed one does not cover another", "Layer 2: App\nLayer 1: Scene, Physics\nLayer 0: Core\nAllowed upward: Scene -> App\n",
         {{"Physics", "App", "Physics/D.cpp:9"}}, {"upward: Physics/D.cpp:9 includes App"}},
        {"two allowed upward includes", "Layer 2: App\nLayer 1: Scene, Physics\nLayer 0: Core\nAllowed upward: Scene -> App, Core -> App\n",
         {}, {"more than one upward include allowed"}},
        {"a folder left out", "Layer 2: App\nLayer 1: Scene\nLayer 0: Core\nAllowed upward: none\n", {},
         {"Physics is in no layer"}},
        {"a folder placed twice", "Layer 2: App, Core\nLayer 1: Scene, Physics\nLayer 0: Core\nAllowed upward: none\n", {},
         {"Core is in two layers"}},
        {"no rules at all", "", {}, {"no layers stated", "no 'Allowed upward:' line", "App is in no layer",
                                     "Core is in no layer", "Physics is in no layer", "Scene is in no layer"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Violations(ParseRules(c.Rules), folders, c.Includes), c.Expected) << c.Name;
    }
}

TEST(IncludeRulesTest, TheEngineKeepsTheLayersItsReadmeStates) {
    const fs::path engine = fs::path(SPELLWAY_SOURCE_DIR) / "engine";
    const IncludeRules rules = ParseRules(ReadFile(engine / "README.md"));
    const std::vector<Include> includes = EngineIncludes(engine);
    // A scan that collects nothing has no upward include or cycle to report, so this floor keeps a
    // wrong path from looking like a clean result.
    ASSERT_GT(includes.size(), 100u) << "the engine's sources were not found under " << engine;
    EXPECT_EQ(Violations(rules, EngineFolders(engine), includes), std::vector<std::string>{});
}

} // namespace
