#pragma once
// The desktop program run by a test, with its saves and settings in the test's folder, never the
// user's, and what it logged.
#include "support/ProgramRunner.h"
#include "support/TemporaryFolder.h"

#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

inline ProgramRunner DesktopGame(const TemporaryFolder& folder) {
    ProgramRunner runner;
    runner.SetEnvironment("XDG_DATA_HOME", (folder.Path() / "data").string())
        .SetEnvironment("XDG_CONFIG_HOME", (folder.Path() / "config").string());
    return runner;
}

// The program's error lines that name `naming`, in their order.
inline std::vector<std::string> ErrorLines(const std::string& output, const std::string& naming) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("[error]") && line.find(naming) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

} // namespace TestSupport
