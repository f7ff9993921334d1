#pragma once

namespace Engine {
class SpriteRegistry;
}

namespace Content {

// The game's icons, drawn in code as white shapes that an image tints: "Star", "Heart",
// "Diamond", "Drop", "Coin", "Cross", "Check", "Play", "Pause", "Arrow" (pointing left), "Lock"
// and "Gear", and the special spells' own: "Teleport", "Deactivation", "Invulnerability",
// "Acceleration", "Reduction", "FreezeField" and "Dome". Screens and content files (the currency
// icons of config/currencies.json, the spell icons of config/spells.json) name them. Installed
// once at start-up, before any screen is built.
class IconContent {
public:
    // Adds the icons to `sprites`, replacing any of the same names.
    static void Install(Engine::SpriteRegistry& sprites);
    // Into the registry the game's UI draws from.
    static void Install();
};

} // namespace Content
