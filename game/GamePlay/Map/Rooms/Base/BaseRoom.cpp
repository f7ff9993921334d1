/*
 * Places a room, strips it and dresses it in the requested theme, and turns trigger contacts into
 * room events. Initialize has to run before DecorateSides or DecorateEdge, because it makes the
 * environment builder without which they return at once; derived rooms therefore call the base
 * step first and then name a pattern list for their anchors. Contacts pass through CharacterOf,
 * which filters out other colliders, and reach the virtual hooks that raise the events.
 */
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"

#include "GamePlay/Map/Environment/Data/EnvironmentConfig.h"
#include "GamePlay/Map/Rooms/Data/RoomSpawnData.h"
#include "GamePlay/Map/Rooms/IRoomCharacter.h"

#include "Services/RandomSelector.h"

#include "engine/Core/Log.h"
#include "engine/Json/EnumNames.h"
#include "engine/Physics/Collider.h"
#include "engine/Scene/GameObject.h"

#include <string>

namespace GamePlay::Map::Rooms::Base {

namespace {
std::string ThemeName(const Environment::Data::EnvironmentConfig& config) {
    return std::string(Engine::EnumToName(config.Type).value_or("None"));
}

// Once per hand-out, however many points the list would have filled.
void ReportEmptyPropLists(const Environment::Data::EnvironmentConfig& config) {
    for (const Environment::EnvironmentObjects& list : config.Objects) {
        if (!list.Objects.empty()) continue;
        Engine::Log::Error("Theme " + ThemeName(config) + ": the prop list " +
                           std::string(Engine::EnumToName(list.PropType).value_or("None")) +
                           " is empty; its points stay bare");
    }
}
} // namespace

// Searches the collider's own object, not its parents or children. The first match wins, and null
// means that something other than the character touched the trigger.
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
    // Made anew on every hand-out because the shared-mesh and rotation switches come with the
    // request, while the anchors stay the room's own.
    _environment = std::make_unique<Environment::Environment>(_sideEnvironmentPoint1, _sideEnvironmentPoint2,
                                                              _edgeEnvironmentPoint, data.EnableSharedMesh(),
                                                              data.RandomlyRotateObjects());
    // Done before the theme check, so that a room reused without a theme does not keep the walls
    // and doors of its last use.
    _roomDecorator.RemoveDecorations();
    if (!data.Config()) {
        Engine::Log::Error("Room " + Owner().Name +
                           " is handed out without a theme (the environment catalogue is empty): it stays bare");
        // DecorateSides and DecorateEdge return early without a theme and so would not clear the
        // anchors; this does it for them.
        _environment->ClearSide(true);
        _environment->ClearSide(false);
        _environment->ClearEdge();
        return;
    }
    ReportEmptyPropLists(*data.Config());
    // Without a floor object there is no length to decorate along, so this step is skipped.
    if (_floor) _roomDecorator.DecorateRoom(*data.Config(), *_floor, GetLengthX(0));
}

const Engine::Template* BaseRoom::DrawPattern(const Data::RoomSpawnData& data, PatternList patterns,
                                              std::string_view listName) const {
    // The pointer to member selects one list of the theme's collection. The theme must not be null
    // here; both callers check that first.
    const std::vector<Engine::Template>& list = data.Config()->EnvironmentPatternCollection.*patterns;
    if (list.empty()) {
        Engine::Log::Error("Theme " + ThemeName(*data.Config()) + ": the pattern list " + std::string(listName) +
                           " is empty; " + Owner().Name + " stays bare there");
        return nullptr;
    }
    // Drawing among pointers avoids copying templates. The result points into the theme's own
    // list, so it is valid only as long as that list is unchanged.
    std::vector<const Engine::Template*> choices;
    choices.reserve(list.size());
    for (const Engine::Template& pattern : list) choices.push_back(&pattern);
    return Services::RandomSelector<const Engine::Template*>(choices).GetNonRepeatingRandomObject();
}

void BaseRoom::DecorateSides(const Data::RoomSpawnData& data, PatternList patterns, std::string_view listName) {
    if (!data.Config() || !_environment) return;
    const Engine::Template* pattern = DrawPattern(data, patterns, listName);
    // Clearing comes before the null check, so an empty pattern list leaves bare sides instead of
    // those of the previous hand-out.
    _environment->ClearSide(true);
    _environment->ClearSide(false);
    if (!pattern) return;
    const Environment::Data::EnvironmentConfig& config = *data.Config();
    _environment->CreateSide(*pattern, config.Objects, config.TerrainFloor, true);
    _environment->CreateSide(*pattern, config.Objects, config.TerrainFloor, false);
}

void BaseRoom::DecorateEdge(const Data::RoomSpawnData& data, PatternList patterns, std::string_view listName) {
    if (!data.Config() || !_environment) return;
    const Engine::Template* pattern = DrawPattern(data, patterns, listName);
    // As with the sides, the old edge goes even when no pattern was drawn.
    _environment->ClearEdge();
    if (!pattern) return;
    const Environment::Data::EnvironmentConfig& config = *data.Config();
    _environment->CreateEdge(*pattern, config.Objects, config.TerrainFloor);
}

void BaseRoom::Activate() { Owner().SetActive(true); }

void BaseRoom::Deactivate() { Owner().SetActive(false); }

// The offset comes off the whole length, not off each end: a floor 30 long with an offset of 2
// gives 28, which leaves 1 free at either end of a centred span. Without a floor the result is the
// negated offset.
float BaseRoom::GetLengthX(float offset) const { return (_floor ? _floor->GetTransform().LocalScale.x : 0.0f) - offset; }

float BaseRoom::GetWidthZ(float offset) const { return (_floor ? _floor->GetTransform().LocalScale.z : 0.0f) - offset; }

void BaseRoom::ActivateEnvironment() {
    SetEnvironmentPointActive(_sideEnvironmentPoint1, true);
    SetEnvironmentPointActive(_sideEnvironmentPoint2, true);
    SetEnvironmentPointActive(_edgeEnvironmentPoint, true);
}

// Only the anchors are switched off. The room's root stays active, so its trigger still notices
// the character.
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

// Overrides must call this base step, or the listeners of OnHaveCharacter would not hear of the
// entry.
void BaseRoom::CharacterEntered(IRoomCharacter&) { OnHaveCharacter.Invoke(*this); }

void BaseRoom::CharacterLeft(IRoomCharacter&) { OnCharacterOut.Invoke(); }

} // namespace GamePlay::Map::Rooms::Base
