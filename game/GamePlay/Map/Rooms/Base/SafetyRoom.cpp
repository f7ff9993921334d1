/*
 * Adds a respawn point and the safe-zone state to the base room. Entry and exit send the character
 * the same toggle, so its state stays right only while the two alternate.
 */
#include "GamePlay/Map/Rooms/Base/SafetyRoom.h"

#include "GamePlay/GameModes/CheckPoints.h"
#include "GamePlay/Map/Rooms/IRoomCharacter.h"

#include "engine/Container/Container.h"
#include "engine/Scene/Transform.h"

namespace GamePlay::Map::Rooms::Base {

SafetyRoom::SafetyRoom(Layout layout, Engine::Transform& checkPoint) : BaseRoom(std::move(layout)), _checkPoint(&checkPoint) {}

void SafetyRoom::Inject(Engine::Container& container) {
    BaseRoom::Inject(container);
    _checkPoints = &container.Resolve<GameModes::CheckPoints>();
}

void SafetyRoom::Initialize(const Data::RoomSpawnData& data) {
    // Must come first: it creates the environment that DecorateSides needs.
    BaseRoom::Initialize(data);
    DecorateSides(data, &Environment::EnvironmentPatternCollection::SmallSide, "SmallSide");
}

void SafetyRoom::CharacterEntered(IRoomCharacter& character) {
    BaseRoom::CharacterEntered(character);
    // The check points are null until Inject has run.
    if (_checkPoints) _checkPoints->Point = _checkPoint->Position();
    character.IsSafeZone();
}

void SafetyRoom::CharacterLeft(IRoomCharacter& character) {
    BaseRoom::CharacterLeft(character);
    character.IsSafeZone();
}

} // namespace GamePlay::Map::Rooms::Base
