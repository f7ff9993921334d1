#pragma once
#include "engine/Scene/Template.h"

#include <glm/vec3.hpp>

#include <array>

namespace Content {

// The first run's scene object, placed under the battle's start point: its five trigger zones,
// each a little before what its spell is for, the traps, and the start points of the enemies of
// the second dangerous room. Laid out over the first run's rooms (content/config/tutorial.json):
// Start (x -10 to 10), Dangerous (10 to 40), Dangerous (40 to 70), Safe (70 to 90), End.
class FirstRunContent {
public:
    static constexpr const char* TUTORIAL_CONTROL = "TutorialControl";
    static constexpr const char* ZONE = "Zone";
    static constexpr const char* TRAP = "Trap";
    static constexpr const char* ENEMY_POINT = "EnemyPoint";

    // Where each zone stands along the corridor, in step order: before the wall to switch off,
    // before the trap field to jump, past it, before the enemies to cross while immune, and in
    // the first safe room. The immunity's zone stands well inside the second dangerous room, so
    // that the enemies it releases rush past the character and stop behind it, clear of it,
    // rather than pile up against the room's border where the character waits.
    static constexpr std::array<float, 5> ZONE_X{13.0f, 24.0f, 34.0f, 53.0f, 76.0f};
    // The wall across the corridor that only the deactivation spell opens.
    static constexpr float WALL_X = 19.0f;
    // The trap field the teleportation jumps: its near and far edges.
    static constexpr float TRAPS_FROM_X = 27.0f;
    static constexpr float TRAPS_TO_X = 31.0f;
    // The enemies of the second dangerous room stand across the way, far enough beyond the
    // immunity's zone that their release (10 units a second for 1.6 s) carries them a few units
    // past the character waiting there.
    static constexpr std::array<glm::vec3, 3> ENEMY_POINTS{glm::vec3{62.0f, 0.0f, -5.0f}, glm::vec3{64.0f, 0.0f, 0.0f},
                                                           glm::vec3{66.0f, 0.0f, 5.0f}};

    static Engine::Template TutorialControlTemplate();
};

} // namespace Content
