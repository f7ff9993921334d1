/*
 * Keeps enabled skies in a shared registry; `Main` picks the first there, so a later one shows
 * once those before it leave.
 */
#include "engine/Render/Sky.h"

#include "engine/Render/RenderRegistry.h"

namespace Engine {

Sky::Sky() = default;

Sky::~Sky() { RenderRegistry::Skies().Remove(this); }

void Sky::OnEnable() { RenderRegistry::Skies().Add(this); }

void Sky::OnDisable() { RenderRegistry::Skies().Remove(this); }

Sky* Sky::Main() {
    const auto& skies = RenderRegistry::Skies().Items();
    return skies.empty() ? nullptr : skies.front();
}

} // namespace Engine
