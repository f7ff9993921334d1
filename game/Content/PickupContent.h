#pragma once
#include "engine/Animation/Animator.h"
#include "engine/Scene/Template.h"

namespace Content {

// The pickups as content: the star of endless runs, a golden star spinning above the floor on a
// trigger that both character layers touch, and how many of them the battle keeps ready.
class PickupContent {
public:
    static constexpr const char* ANIMATOR_FILE = "animation/pickup.json";
    // The pool key the rooms name, and the part the spin turns.
    static constexpr const char* STAR = "Star";
    // On the default layer: the character meets it, mortal or immortal, and nothing else cares.
    static constexpr const char* LAYER = "Default";
    static constexpr float RADIUS = 0.6f;
    // A few stars a day, never more than a handful in the rooms at once.
    static constexpr int STAR_POOL_START_COUNT = 4;

    /// The pickups' animator: the star's spin.
    /// @warning Reads the file once; throws ContentError when it cannot be read.
    static const Engine::AnimatorController& PickupAnimator();
    /// The star pickup: one "Star" credited on catch.
    static Engine::Template StarTemplate();
};

} // namespace Content
