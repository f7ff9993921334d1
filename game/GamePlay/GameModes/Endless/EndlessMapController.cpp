/*
 * Builds the corridor of an endless run along x and measures how far the character gets.
 * Initialize lays rooms from the start point up to the view distance; after that the rooms'
 * OnHaveCharacter events drive the work, as OnRoomEntered gives back rooms far behind and places
 * new ones ahead. GenerateNextRoom chooses and positions the rooms, and SpawnRoom fills the
 * dangerous ones with stars and enemies according to their distance and index. _totalWidth, the
 * length built so far, fixes where the next room goes. UpdateProgress stands apart from this: it
 * reads the character's position and reports new best scores.
 */
#include "GamePlay/GameModes/Endless/EndlessMapController.h"

#include "GamePlay/GameModes/Endless/EndlessConfig.h"
#include "GamePlay/ISpawner.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"
#include "GamePlay/Map/Rooms/Data/RoomSpawnData.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/Core/Log.h"
#include "engine/Platform/Random.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>

namespace GamePlay::GameModes::Endless {

using Map::Rooms::RoomType;
using Map::Rooms::Base::BaseRoom;
using Map::Rooms::Variables::DangerousRoom;

EndlessMapController::EndlessMapController(ISpawner<BaseRoom>& spawner, const EndlessConfig& config,
                                           const Map::Environment::Data::EnvironmentConfig* environment,
                                           EndlessProgressView battleScreen, Engine::Transform& startSpawnPoint,
                                           std::vector<const BaseRoom*> rooms, Engine::Transform* characterTransform,
                                           std::vector<int> scoresToStar, int dangerousRoomOffset,
                                           int environmentViewDistance)
    : _spawner(spawner), _config(config), _environment(environment), _battleScreen(std::move(battleScreen)),
      _startSpawnPoint(startSpawnPoint), _rooms(std::move(rooms)), _characterTransform(characterTransform),
      _scoresToStar(std::move(scoresToStar)), _dangerousRoomOffset(dangerousRoomOffset),
      _environmentViewDistance(static_cast<float>(environmentViewDistance)),
      _multipleDangerousRoomsChance(config.StartMultipleDangerousRoomsChance) {}

void EndlessMapController::Initialize() {
    _multipleDangerousRoomsChance = _config.StartMultipleDangerousRoomsChance;
    GenerateInitialRooms();
    if (_battleScreen.InitializeEndlessUI) _battleScreen.InitializeEndlessUI();
}

// The score is the straight-line distance from the start, sideways movement included, times the
// scale: 1000 units at 0.0222 give 22.2. _currentScore follows the character both ways, while
// _maxScore only grows, and only when the character is ahead of the start on x.
void EndlessMapController::UpdateProgress() {
    if (!_characterTransform) return;
    const glm::vec3 start = _startSpawnPoint.Position();
    const glm::vec3 character = _characterTransform->Position();
    _currentScore = glm::distance(start, character) * _config.ScoreBy1Scale;
    if (character.x <= start.x || _currentScore <= _maxScore) return;
    _maxScore = _currentScore;
    if (_battleScreen.UpdateEndlessScore) _battleScreen.UpdateEndlessScore(GetCurrentScoreRecord());
}

void EndlessMapController::Dispose() {
    // Walks the rooms the spawner still lists and looks each one up, so a pointer that is only in
    // _handlers is never dereferenced.
    for (BaseRoom* room : _spawner.AllObject()) {
        auto handler = _handlers.find(room);
        if (handler == _handlers.end()) continue;
        room->OnHaveCharacter.Unsubscribe(handler->second);
        _handlers.erase(handler);
    }
}

// The first template of the type in list order wins; null entries are skipped. Callers have to
// handle null when there is none.
const BaseRoom* EndlessMapController::TemplateOf(RoomType type) const {
    for (const BaseRoom* room : _rooms) {
        if (room && room->RoomType() == type) return room;
    }
    return nullptr;
}

void EndlessMapController::GenerateInitialRooms() {
    const BaseRoom* start = TemplateOf(RoomType::Start);
    if (!start) {
        Engine::Log::Error("The endless run has no Start room template: no corridor is built");
        return;
    }
    BaseRoom* first = SpawnRoom(*start, _startSpawnPoint.Position());
    // The first room is centred on the start point, so only half of it counts towards the length
    // ahead. With a length of 20 this is 10; a dangerous and a safe room of 20 each then bring it
    // to 50.
    _totalWidth = first->GetLengthX(0) / 2;
    while (_totalWidth < _environmentViewDistance) {
        const float before = _totalWidth;
        GenerateNextRoom();
        // Templates without length would never reach the view distance.
        if (_totalWidth <= before) break;
    }
}

// One step places dangerous rooms until a safe one closes the row, a template is missing or the
// cap is reached. The cap matters because the allowed row keeps growing during a run.
void EndlessMapController::GenerateNextRoom() {
    const glm::vec3 start = _startSpawnPoint.Position();
    for (int dangerous = 0;; ++dangerous) {
        const BaseRoom* next = GetNextRoom();
        if (!next) return;
        const float length = next->GetLengthX(0);
        _totalWidth += length;
        // The width already includes the new room, so its centre lies half a length back. From a
        // width of 10, a room of 20 raises it to 30 and is centred at 20, covering 10 to 30.
        SpawnRoom(*next, {start.x + _totalWidth - length / 2, start.y, start.z});
        if (next->RoomType() != RoomType::Dangerous) return;
        HandleDangerousRoomSpawn();
        if (dangerous + 1 >= MAX_DANGEROUS_ROOMS_IN_ONE_STEP) {
            Engine::Log::Warning(fmt::format("The endless run placed {} dangerous rooms in a row without a safe room; "
                                             "it waits for the next room entry",
                                             MAX_DANGEROUS_ROOMS_IN_ONE_STEP));
            return;
        }
    }
}

// A safe or start room is always followed by a dangerous one. After a dangerous room, another
// needs both the row counter below its limit and a successful roll: at a chance of 25 a roll of 24
// passes and 25 does not. The last room is read from the end of the spawner's list, so this relies
// on the newest room standing there.
const BaseRoom* EndlessMapController::GetNextRoom() {
    const auto& handedOut = _spawner.AllObject();
    const RoomType last = handedOut.empty() ? RoomType::Start : handedOut.back()->RoomType();
    RoomType type = RoomType::Safe;
    if (last == RoomType::Safe || last == RoomType::Start) {
        ++_countDangerousRoomInRow;
        type = RoomType::Dangerous;
    } else if (_countDangerousRoomInRow < _maxCountDangerousRoomsInRow) {
        if (Engine::Random::Range(0.0f, 100.0f) < _multipleDangerousRoomsChance) {
            ++_countDangerousRoomInRow;
            type = RoomType::Dangerous;
        }
    } else {
        _countDangerousRoomInRow = 0;
    }
    const BaseRoom* next = TemplateOf(type);
    if (!next) Engine::Log::Error("The endless run has no " + Map::Rooms::RoomTypeName(type) + " room template");
    return next;
}

// Growth happens once the count reaches the curve's value for the current limit; a value of 4.5 is
// met by the fifth room. The count then starts again at 0 for the next limit. With the default
// chances, 25 rises by 5 each time and stays at 60 from the seventh growth on.
void EndlessMapController::HandleDangerousRoomSpawn() {
    ++_spawnedDangerousRoomCount;
    const float needed = _config.CountSpawnedDangerousRoomForMultiple.Evaluate(static_cast<float>(_maxCountDangerousRoomsInRow));
    if (needed > static_cast<float>(_spawnedDangerousRoomCount)) return;
    ++_maxCountDangerousRoomsInRow;
    _multipleDangerousRoomsChance = std::min(_multipleDangerousRoomsChance + _config.IncreaseAppearanceDangerousRoomProbability,
                                             _config.MaxMultipleDangerousRoomsChance);
    _spawnedDangerousRoomCount = 0;
}

BaseRoom* EndlessMapController::SpawnRoom(const BaseRoom& roomTemplate, const glm::vec3& position) {
    Map::Rooms::Data::RoomSpawnData request(Map::Rooms::RoomTypeName(roomTemplate.RoomType()), position, _environment,
                                            EnableSharedMesh(), RandomlyRotateObjects());
    BaseRoom* room = _spawner.Spawn(request);
    // A room that still has its handler must not get a second one, or one entry would run
    // OnRoomEntered twice.
    if (!_handlers.contains(room)) {
        _handlers[room] = room->OnHaveCharacter.Subscribe([this](BaseRoom& entered) { OnRoomEntered(entered); });
    }
    if (auto* dangerous = dynamic_cast<DangerousRoom*>(room)) {
        // Stars and enemies are handed over before Activate below, which spawns them. The index
        // advances afterwards, so the first dangerous room is number 0.
        TrySpawnStarInRoom(*dangerous);
        dangerous->AddEnemies(GetEnemiesForCurrentRoom(_dangerousRoomIndex));
        ++_dangerousRoomIndex;
    }
    _roomHandler.push_back(room);
    // A reused dangerous room returns what its last use left and spawns its own.
    room->Deactivate();
    room->Activate();
    return room;
}

void EndlessMapController::TrySpawnStarInRoom(DangerousRoom& room) {
    const glm::vec3 centre = room.GetTransform().Position();
    const glm::vec3 farEnd{centre.x + room.GetLengthX(0) / 2, centre.y, centre.z};
    // Scored at the room's far end, so a star lands in the first dangerous room that reaches
    // beyond its score. A far end 500 units out at scale 0.0222 scores 11.1: a star at 11 is
    // placed, one at 12 waits for a later room.
    const float score = glm::distance(_startSpawnPoint.Position(), farEnd) * _config.ScoreBy1Scale;
    // In list order: the first score not yet passed holds back the later ones.
    while (_spawnedStarCount < static_cast<int>(_scoresToStar.size()) &&
           score > static_cast<float>(_scoresToStar[static_cast<std::size_t>(_spawnedStarCount)])) {
        room.AddResources({{STAR_KEY, 1}});
        ++_spawnedStarCount;
    }
}

// Entries for later rooms must stand before those for earlier ones. With {10, 3} then {0, 2},
// index 12 gives 3 and index 4 gives 2; in the opposite order 2 would always win. If no entry is
// reached, the first one applies. The list must not be empty, which GetEnemiesForCurrentRoom
// checks beforehand.
int EndlessMapController::VariantCount(int index) const {
    const auto& counts = _config.CountEnemiesVariantInRoom;
    for (const glm::ivec2& entry : counts) {
        if (entry.x <= index) return entry.y;
    }
    return counts.front().y;
}

// First draws a few variants, then buys from them at random until the budget is spent. A budget of
// 10 at a cost of 4 buys two enemies: 6 and 2 remain, and the third would leave -2. The first draw
// that is too dear ends the buying, even if a cheaper variant would still fit.
std::vector<const Entities::Enemies::Configs::BaseEnemyConfig*> EndlessMapController::GetEnemiesForCurrentRoom(int index) {
    std::vector<const Entities::Enemies::Configs::BaseEnemyConfig*> bought;
    float budget = _config.CurrencyForBuyEnemies.Evaluate(static_cast<float>(index));
    if (budget <= 0) return bought;
    if (_config.CountEnemiesVariantInRoom.empty()) {
        Engine::Log::Warning(fmt::format("Dangerous room {} of the endless run has no variant count: it has no enemies", index));
        return bought;
    }
    std::vector<EnemyConfig> drawn;
    for (int i = 0; i < VariantCount(index); ++i) {
        if (auto variant = GetRandomEnemy(index)) drawn.push_back(*variant);
    }
    if (drawn.empty()) {
        Engine::Log::Warning(fmt::format("Dangerous room {} of the endless run has no variant to draw: it has no enemies", index));
        return bought;
    }
    while (budget > 0) {
        const EnemyConfig& variant = drawn[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(drawn.size())))];
        // A cost of 0 or less would never use up the budget, and the loop would not end. Written
        // as a negation, the test also stops on NaN.
        if (!(variant.Cost > 0)) {
            Engine::Log::Warning(fmt::format("Dangerous room {} of the endless run drew a variant costing {}: it keeps "
                                             "the {} enemies bought",
                                             index, variant.Cost, bought.size()));
            break;
        }
        budget -= variant.Cost;
        if (budget < 0) break;
        bought.push_back(variant.Enemy);
    }
    return bought;
}

std::optional<EnemyConfig> EndlessMapController::GetRandomEnemy(int index) {
    std::vector<EnemyConfig> candidates;
    for (const EnemyGroups& slot : _config.Enemies) {
        for (const EnemyGroup& group : slot.EnemiesGroups) {
            const glm::ivec2 range = group.RangePassedRoomToSpawn;
            if (index < range.x || index >= range.y) continue;
            for (const EnemyConfig& variant : group.EnemyVariants) {
                // The minimum counts from the start of the group's range, not from the start of
                // the run. A range of 5 to 15 with a minimum of 3 admits the variant at indices 8
                // to 14.
                if (index >= range.x + variant.MinPassedRoomToSpawn) candidates.push_back(variant);
            }
        }
    }
    if (candidates.empty()) return std::nullopt;
    _randomEnemySelector.emplace(candidates);
    return _randomEnemySelector->GetNonRepeatingRandomObject();
}

void EndlessMapController::OnRoomEntered(BaseRoom& room) {
    if (_totalWidth - room.GetTransform().Position().x < _environmentViewDistance) {
        // Old rooms go back before new ones are placed, and listeners hear of the entry last, when
        // the corridor has its new shape.
        ReturnRoomsToPool(room);
        GenerateNextRoom();
    }
    OnChangeRoomsActivity.Invoke(room);
}

// Without a safe room among those far enough behind, nothing is returned and the way back stays
// open. With a positive view distance the entered room is never a candidate, so its own event is
// not unsubscribed while it is being raised.
void EndlessMapController::ReturnRoomsToPool(const BaseRoom& room) {
    const float limit = room.GetTransform().Position().x - _environmentViewDistance;
    std::vector<BaseRoom*> candidates;
    for (BaseRoom* placed : _roomHandler) {
        if (placed->GetTransform().Position().x <= limit) candidates.push_back(placed);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const BaseRoom* a, const BaseRoom* b) {
        return a->GetTransform().Position().x > b->GetTransform().Position().x;
    });
    // Nearer rooms up to the first safe one stay; that one locks the way back.
    auto safe = std::find_if(candidates.begin(), candidates.end(),
                             [](const BaseRoom* placed) { return placed->RoomType() == RoomType::Safe; });
    if (safe == candidates.end()) return;
    if (auto* safeRoom = dynamic_cast<Map::Rooms::Variables::SafeRoom*>(*safe)) safeRoom->ActivateBounder();
    // Counted from the nearest candidate. For dangerous, safe, dangerous, safe and an offset of 2,
    // the first safe room is at 1, so three rooms stay and the fourth is returned. The minimum
    // below keeps the start within the list when the offset reaches past its end.
    const auto kept = std::distance(candidates.begin(), safe) + _dangerousRoomOffset;
    for (auto returned = candidates.begin() + std::min<std::ptrdiff_t>(kept, std::ssize(candidates));
         returned != candidates.end(); ++returned) {
        Forget(**returned);
    }
}

// Works on _roomHandler while the caller loops over its own candidate list, so the erase does not
// disturb that loop. Dropping the handler entry lets SpawnRoom subscribe again when the room is
// reused. The return to the pool comes last, after every other use of the room.
void EndlessMapController::Forget(BaseRoom& room) {
    auto handler = _handlers.find(&room);
    if (handler != _handlers.end()) {
        room.OnHaveCharacter.Unsubscribe(handler->second);
        _handlers.erase(handler);
    }
    _roomHandler.erase(std::remove(_roomHandler.begin(), _roomHandler.end(), &room), _roomHandler.end());
    if (auto* pooled = room.Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()) pooled->DestroyObject();
}

} // namespace GamePlay::GameModes::Endless
