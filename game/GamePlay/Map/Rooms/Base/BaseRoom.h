#pragma once
#include "GamePlay/Map/Environment/RoomDecorator.h"
#include "GamePlay/Map/Rooms/RoomType.h"

#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"

namespace GamePlay::Map::Rooms {
class IRoomCharacter;
namespace Data {
class RoomSpawnData;
}
} // namespace GamePlay::Map::Rooms

namespace GamePlay::Map::Rooms::Base {

// A pooled room of the battle corridor. It sits on the room's root next to the trigger volume
// that covers its floor, places and dresses itself on every hand-out and tells who listens when
// the character walks in and out.
class BaseRoom : public Engine::Component {
public:
    // What a room template is made of. The floor's local scale is the room's size: x its
    // length along the corridor, z its width. Absent anchors are null.
    struct Layout {
        Rooms::RoomType RoomType = Rooms::RoomType::Safe;
        Engine::GameObject* Floor = nullptr;
        Environment::RoomDecorator::Anchors Decorator;
        Engine::Transform* SideEnvironmentPoint1 = nullptr;
        Engine::Transform* SideEnvironmentPoint2 = nullptr;
        Engine::Transform* EdgeEnvironmentPoint = nullptr;
    };

    explicit BaseRoom(Layout layout);

    Rooms::RoomType RoomType() const { return _roomType; }

    virtual void Initialize(const Data::RoomSpawnData& data);
    virtual void Activate();
    virtual void Deactivate();

    float GetLengthX(float offset) const;
    float GetWidthZ(float offset) const;
    void ActivateEnvironment();
    void DeactivateEnvironment();

    Engine::Event<BaseRoom&> OnHaveCharacter;
    Engine::Event<> OnCharacterOut;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    virtual void CharacterEntered(IRoomCharacter& character);
    virtual void CharacterLeft(IRoomCharacter& character);

    Environment::RoomDecorator& RoomDecorator() { return _roomDecorator; }

private:
    static void SetEnvironmentPointActive(Engine::Transform* point, bool isActive);

    Environment::RoomDecorator _roomDecorator;
    Engine::GameObject* _floor;
    Rooms::RoomType _roomType;
    Engine::Transform* _sideEnvironmentPoint1;
    Engine::Transform* _sideEnvironmentPoint2;
    Engine::Transform* _edgeEnvironmentPoint;
};

// The room character behind a collider, if the collider belongs to it.
IRoomCharacter* CharacterOf(Engine::Collider& collider);

} // namespace GamePlay::Map::Rooms::Base
