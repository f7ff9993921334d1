/*
 * Changes the process's environment and undoes it on destruction. Set and Unset first record the
 * variable's present state in one list, which the destructor replays backwards.
 */
#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Sets or unsets environment variables for one test and puts the old values back after it.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        // Newest first, so that repeated changes unwind: with A at first, Set B and Set C save A
        // and then B, and going back applies B and then A.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) Apply(it->first, it->second);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    ScopedEnvironment& Set(const std::string& name, const std::string& value) {
        Save(name);
        Apply(name, value);
        return *this;
    }
    ScopedEnvironment& Unset(const std::string& name) {
        Save(name);
        Apply(name, std::nullopt);
        return *this;
    }

private:
    void Save(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        // Copied before the change, as setenv may invalidate getenv's pointer. No value means
        // unset, which differs from empty.
        _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

} // namespace TestSupport
