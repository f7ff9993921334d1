#pragma once
#include "GamePlay/Map/Environment/Environment.h"
#include "GamePlay/Map/Environment/EnvironmentPatternCollection.h"
#include "GamePlay/Map/Environment/RoomDecorator.h"
#include "GamePlay/Map/Rooms/RoomType.h"

#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"

#include <memory>
#include <string_view>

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

    // Placed at the request's position, then dressed anew in the request's theme: the last
    // walls and doors go, the floor, walls and doors of the theme come. A request without a theme
    // (an empty catalogue) is reported and the room handed out bare.
    virtual void Initialize(const Data::RoomSpawnData& data);
    virtual void Activate();
    virtual void Deactivate();

    float GetLengthX(float offset) const;
    float GetWidthZ(float offset) const;
    void ActivateEnvironment();
    void DeactivateEnvironment();
    const Environment::RoomDecorator& GetRoomDecorator() const { return _roomDecorator; }

    Engine::Event<BaseRoom&> OnHaveCharacter;
    Engine::Event<> OnCharacterOut;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    virtual void CharacterEntered(IRoomCharacter& character);
    virtual void CharacterLeft(IRoomCharacter& character);

    Environment::RoomDecorator& RoomDecorator() { return _roomDecorator; }

    // Which of a theme's pattern lists dresses an anchor.
    using PatternList = std::vector<Engine::Template> Environment::EnvironmentPatternCollection::*;
    // Both side anchors cleared, then the left and the right side built from one pattern drawn
    // from the request's theme's `patterns` (named `listName` in the report of an empty list,
    // which leaves the sides bare).
    void DecorateSides(const Data::RoomSpawnData& data, PatternList patterns, std::string_view listName);
    // The edge anchor cleared, then built the same way.
    void DecorateEdge(const Data::RoomSpawnData& data, PatternList patterns, std::string_view listName);

private:
    // One pattern of the list, or null (reported) when the list is empty.
    const Engine::Template* DrawPattern(const Data::RoomSpawnData& data, PatternList patterns, std::string_view listName) const;

    static void SetEnvironmentPointActive(Engine::Transform* point, bool isActive);

    Environment::RoomDecorator _roomDecorator;
    Engine::GameObject* _floor;
    Rooms::RoomType _roomType;
    Engine::Transform* _sideEnvironmentPoint1;
    Engine::Transform* _sideEnvironmentPoint2;
    Engine::Transform* _edgeEnvironmentPoint;
    std::unique_ptr<Environment::Environment> _environment;
};

// The room character behind a collider, if the collider belongs to it.
IRoomCharacter* CharacterOf(Engine::Collider& collider);

} // namespace GamePlay::Map::Rooms::Base
