#pragma once
#include "engine/App/Application.h"

#include <utility>

namespace TestSupport {

// A frame system made and added to an application in one declaration, the way the game's
// runtime adds its own. It leaves the loop when it is destroyed.
template <typename System>
struct Joined : System {
    template <typename... Args>
    explicit Joined(Engine::Application& application, Args&&... args) : System(std::forward<Args>(args)...) {
        application.AddSystem(*this);
    }
};

} // namespace TestSupport
