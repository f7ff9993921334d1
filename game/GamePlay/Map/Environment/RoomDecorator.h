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

    // A wall at every wall anchor and a door at every door anchor, each the anchor's child; the
    // first door of each kind is kept.
    void DecorateRoom(const Data::EnvironmentConfig& config, Engine::GameObject& floor, float lengthX);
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
