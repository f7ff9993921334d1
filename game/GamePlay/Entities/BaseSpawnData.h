#pragma once
#include <glm/vec3.hpp>

#include <string>

namespace GamePlay::Entities {

// A request to a spawner: which pool (`Key`) and where (`Position`, world coordinates).
// Requests of one kind of object derive from it.
class BaseSpawnData {
public:
    BaseSpawnData(std::string key, const glm::vec3& position);
    virtual ~BaseSpawnData() = default;

    const std::string& Key() const { return _key; }
    const glm::vec3& Position() const { return _position; }

private:
    std::string _key;
    glm::vec3 _position;
};

} // namespace GamePlay::Entities
