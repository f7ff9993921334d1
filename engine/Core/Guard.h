#pragma once
#include "engine/Core/Log.h"

#include <exception>
#include <string_view>
#include <utility>

namespace Engine {

// Runs one action and logs an escaping exception at error level: an error ends that action,
// never the process. Returns false when the action threw.
template <typename Action>
bool Contain(std::string_view where, Action&& action) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception& error) {
        Log::Error(fmt::format("{}: {}", where, error.what()));
    } catch (...) {
        Log::Error(fmt::format("{}: unknown exception", where));
    }
    return false;
}

} // namespace Engine
