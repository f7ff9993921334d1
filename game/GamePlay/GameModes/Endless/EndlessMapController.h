#pragma once
#include "GamePlay/GameModes/Endless/EnemyConfig.h"
#include "GamePlay/Map/MapController.h"
#include "GamePlay/Map/Rooms/RoomType.h"
#include "Services/RandomSelector.h"

#include "engine/Core/Event.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace GamePlay::Entities::Enemies::Configs {
class BaseEnemyConfig;
}
namespace GamePlay::Map::Rooms::Variables {
class DangerousRoom;
}

namespace GamePlay::GameModes::Endless {

class EndlessConfig;

// What an endless run shows on the battle HUD: its score panel, set up once, and the score,
// pushed whole whenever the run's best grows. Either may be left empty.
struct EndlessProgressView {
    std::function<void()> InitializeEndlessUI;
    std::function<void(int)> UpdateEndlessScore;
};

// The corridor of an endless run, built at random ahead of the character along +x from the start
// point: every call for more rooms places any number of dangerous rooms and then one safe room,
// with a chance of a dangerous room following a dangerous one that grows, like the longest run
// allowed, as dangerous rooms are placed. Each dangerous room buys its enemies from a budget
// that grows with its index among the dangerous rooms, and gets a star where the run crosses one
// of the day's star scores. Entering a room with less than the view distance left ahead adds
// rooms and sends the rooms far behind back to their pools.
//
// Content that would keep it placing forever is met with a warning instead: a room with a budget
// but no drawable variant, a variant costing nothing or less, or no variant count keeps what it
// bought; a run of dangerous rooms stops at MAX_DANGEROUS_ROOMS_IN_ONE_STEP.
class EndlessMapController : public Map::MapController {
public:
    static constexpr const char* STAR_KEY = "Star";
    static constexpr int MAX_DANGEROUS_ROOMS_IN_ONE_STEP = 100;

    /// `rooms`: one template per room type, read for their type and floor length. `scoresToStar`:
    /// the day's star scores, already cut to the allowance. Without a character transform the
    /// score stays 0.
    EndlessMapController(ISpawner<Map::Rooms::Base::BaseRoom>& spawner, const EndlessConfig& config,
                         Map::RoomDressing dressing, EndlessProgressView battleScreen,
                         Engine::Transform& startSpawnPoint, std::vector<const Map::Rooms::Base::BaseRoom*> rooms,
                         Engine::Transform* characterTransform, std::vector<int> scoresToStar, int dangerousRoomOffset,
                         int environmentViewDistance);

    /// Places the start room on the start point and rooms up to the view distance, then sets up
    /// the HUD's score panel.
    void Initialize() override;
    /// The score at the character; the best of the run, whole, goes to the HUD when it grows
    /// while the character is ahead of the start point.
    void UpdateProgress() override;
    /// Takes its handler off every room the spawner ever handed out.
    void Dispose() override;

    /// The best score of the run, truncated toward zero.
    int GetCurrentScoreRecord() const { return static_cast<int>(_maxScore); }
    /// The rooms of this run still out of their pools, in placing order.
    const std::vector<Map::Rooms::Base::BaseRoom*>& RoomHandler() const { return _roomHandler; }

    /// The handler of every placed room: more rooms when less than the view distance lies ahead
    /// of it, then `OnChangeRoomsActivity`.
    void OnRoomEntered(Map::Rooms::Base::BaseRoom& room);
    /// The enemies bought for the dangerous room of index `index`, in purchase order.
    std::vector<const Entities::Enemies::Configs::BaseEnemyConfig*> GetEnemiesForCurrentRoom(int index);
    /// One variant drawn among those that apply to the dangerous room of index `index`; none when
    /// none applies.
    std::optional<EnemyConfig> GetRandomEnemy(int index);

private:
    void GenerateInitialRooms();
    void GenerateNextRoom();
    const Map::Rooms::Base::BaseRoom* GetNextRoom();
    const Map::Rooms::Base::BaseRoom* TemplateOf(Map::Rooms::RoomType type) const;
    void HandleDangerousRoomSpawn();
    Map::Rooms::Base::BaseRoom* SpawnRoom(const Map::Rooms::Base::BaseRoom& roomTemplate, const glm::vec3& position);
    void TrySpawnStarInRoom(Map::Rooms::Variables::DangerousRoom& room);
    int VariantCount(int index) const;
    void ReturnRoomsToPool(const Map::Rooms::Base::BaseRoom& room);
    void Forget(Map::Rooms::Base::BaseRoom& room);

    ISpawner<Map::Rooms::Base::BaseRoom>& _spawner;
    const EndlessConfig& _config;
    Map::RoomDressing _dressing;
    EndlessProgressView _battleScreen;
    Engine::Transform& _startSpawnPoint;
    std::vector<const Map::Rooms::Base::BaseRoom*> _rooms;
    Engine::Transform* _characterTransform;
    std::vector<int> _scoresToStar;
    int _dangerousRoomOffset;
    float _environmentViewDistance;

    float _totalWidth = 0;
    std::vector<Map::Rooms::Base::BaseRoom*> _roomHandler;
    int _countDangerousRoomInRow = 0;
    int _maxCountDangerousRoomsInRow = 1;
    float _multipleDangerousRoomsChance;
    int _spawnedDangerousRoomCount = 0;
    int _dangerousRoomIndex = 0;
    int _spawnedStarCount = 0;
    std::optional<Services::RandomSelector<EnemyConfig>> _randomEnemySelector;
    float _currentScore = 0;
    float _maxScore = 0;
    // One handler per room instance, also when the pool hands the same room out again.
    std::unordered_map<Map::Rooms::Base::BaseRoom*, Engine::EventHandle> _handlers;
};

} // namespace GamePlay::GameModes::Endless
