#pragma once
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace GamePlay::Map::Environment {

namespace Data {
class EnvironmentConfig;
}

// Puts a theme's walls and doors on the anchors of one room, and takes them off again.
class RoomDecorator {
public:
    struct Anchors {
        std::vector<Engine::Transform*> Walls;
        std::vector<Engine::Transform*> StartDoors;
        std::vector<Engine::Transform*> EndDoors;
        std::vector<Engine::Transform*> LeftSafeRoomDoors;
        std::vector<Engine::Transform*> RightSafeRoomDoors;
    };

    RoomDecorator() = default;
    explicit RoomDecorator(Anchors anchors) : _anchors(std::move(anchors)) {}

    // One floor texture repeat per this many units of room length.
    static constexpr float FLOOR_TEXTURE_LENGTH = 15.0f;

    // The floor first (`SetFloor`); then a wall at every wall anchor and a door at every door
    // anchor, each the anchor's child at its place and turn; the first door of each kind is kept.
    void DecorateRoom(const Data::EnvironmentConfig& config, Engine::GameObject& floor, float lengthX);
    // The floor's renderer draws the theme's main floor, repeated once per 15 units of
    // `lengthX`. The repeat is the renderer's own: rooms of other lengths share the material.
    static void SetFloor(const Data::EnvironmentConfig& config, Engine::GameObject& floor, float lengthX);
    // Destroys what the last decoration made.
    void RemoveDecorations();

    const std::vector<Engine::GameObject*>& Walls() const { return _walls; }
    Engine::GameObject* StartDoor() const { return _startDoor; }
    Engine::GameObject* EndDoor() const { return _endDoor; }
    Engine::GameObject* LeftSafeRoomDoor() const { return _leftSafeRoomDoor; }
    Engine::GameObject* RightSafeRoomDoor() const { return _rightSafeRoomDoor; }

private:
    Anchors _anchors;
    std::vector<Engine::GameObject*> _walls;
    Engine::GameObject* _startDoor = nullptr;
    Engine::GameObject* _endDoor = nullptr;
    Engine::GameObject* _leftSafeRoomDoor = nullptr;
    Engine::GameObject* _rightSafeRoomDoor = nullptr;
};

} // namespace GamePlay::Map::Environment
