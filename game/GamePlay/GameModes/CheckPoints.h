#pragma once
#include <glm/vec3.hpp>

namespace GamePlay::GameModes {

// Where the character is put back after losing a life; written by every safety room it enters.
// One per battle scene.
class CheckPoints {
public:
    glm::vec3 Point{0.0f};

    void SetCheckPoint(const glm::vec3& checkPoint);
};

} // namespace GamePlay::GameModes
