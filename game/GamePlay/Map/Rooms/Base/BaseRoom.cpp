#include "GamePlay/Map/Rooms/Base/BaseRoom.h"

#include "GamePlay/Map/Rooms/Data/RoomSpawnData.h"
#include "GamePlay/Map/Rooms/IRoomCharacter.h"

#include "engine/Physics/Collider.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Map::Rooms::Base {

IRoomCharacter* CharacterOf(Engine::Collider& collider) {
    // Looked for among the object's components: the character is one of them.
    for (const auto& component : collider.Owner().Components()) {
        if (auto* character = dynamic_cast<IRoomCharacter*>(component.get())) return character;
    }
    return nullptr;
}

BaseRoom::BaseRoom(Layout layout)
    : _roomDecorator(std::move(layout.Decorator)),
      _floor(layout.Floor),
      _roomType(layout.RoomType),
      _sideEnvironmentPoint1(layout.SideEnvironmentPoint1),
      _sideEnvironmentPoint2(layout.SideEnvironmentPoint2),
      _edgeEnvironmentPoint(layout.EdgeEnvironmentPoint) {}

void BaseRoom::Initialize(const Data::RoomSpawnData& data) {
    GetTransform().SetPosition(data.Position());
    if (!data.Config()) return;
    _roomDecorator.RemoveDecorations();
    if (_floor) _roomDecorator.DecorateRoom(*data.Config(), *_floor, GetLengthX(0));
}

void BaseRoom::Activate() { Owner().SetActive(true); }

void BaseRoom::Deactivate() { Owner().SetActive(false); }

float BaseRoom::GetLengthX(float offset) const { return (_floor ? _floor->GetTransform().LocalScale.x : 0.0f) - offset; }

float BaseRoom::GetWidthZ(float offset) const { return (_floor ? _floor->GetTransform().LocalScale.z : 0.0f) - offset; }

void BaseRoom::ActivateEnvironment() {
    SetEnvironmentPointActive(_sideEnvironmentPoint1, true);
    SetEnvironmentPointActive(_sideEnvironmentPoint2, true);
    SetEnvironmentPointActive(_edgeEnvironmentPoint, true);
}

void BaseRoom::DeactivateEnvironment() {
    SetEnvironmentPointActive(_sideEnvironmentPoint1, false);
    SetEnvironmentPointActive(_sideEnvironmentPoint2, false);
    SetEnvironmentPointActive(_edgeEnvironmentPoint, false);
}

void BaseRoom::SetEnvironmentPointActive(Engine::Transform* point, bool isActive) {
    if (point) point->Owner().SetActive(isActive);
}

void BaseRoom::OnTriggerEnter(Engine::Collider& other) {
    if (IRoomCharacter* character = CharacterOf(other)) CharacterEntered(*character);
}

void BaseRoom::OnTriggerExit(Engine::Collider& other) {
    if (IRoomCharacter* character = CharacterOf(other)) CharacterLeft(*character);
}

void BaseRoom::CharacterEntered(IRoomCharacter&) { OnHaveCharacter.Invoke(*this); }

void BaseRoom::CharacterLeft(IRoomCharacter&) { OnCharacterOut.Invoke(); }

} // namespace GamePlay::Map::Rooms::Base
