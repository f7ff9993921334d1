#pragma once
#include "GamePlay/GameModes/Levels/LevelData.h"
#include "UI/Screens/Base/BaseSubscreen.h"
#include "UI/Screens/GameModes/LevelElementData.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

#include <vector>

namespace Engine {
class CanvasGroup;
class ScrollRect;
} // namespace Engine
namespace GamePlay::GameModes {
class GameMode;
namespace Levels {
class LevelCollection;
class LevelsManager;
} // namespace Levels
} // namespace GamePlay::GameModes
namespace Services::Scenes {
class ISceneLoader;
}
namespace Services::Storage {
class IStorageService;
}

namespace UI::Screens::GameModes {

class LevelElementView;

// The campaign tab: a horizontally scrolling map with one node per catalogue level, open ones
// tappable with their stars. A tap on an open level starts its battle behind the Loading popup.
class CampaignSubscreen : public BaseSubscreen {
public:
    /// Raised with the 1-based number of a tapped level, before the battle loads.
    Engine::Event<int> OnLevelClicked;

    void Inject(Engine::Container& container) override;
    void Construct(const GamePlay::GameModes::Levels::LevelCollection& levelCollection,
                   GamePlay::GameModes::Levels::LevelsManager& levelsManager,
                   Services::Scenes::ISceneLoader& sceneLoader, Services::Storage::IStorageService& storageService,
                   GamePlay::GameModes::GameMode& gameMode);

    /// The map's parts: the scroll view and what the nodes are built from.
    void SetMap(Engine::ScrollRect* scrollRect, LevelElementData levelElementData);

    /// Builds the map once: a node per level, open up to the opened count, and scrolls to the
    /// last open level.
    void Initialize();
    /// Opens and repaints the nodes of every open level from the stored record; the scroll
    /// position stays.
    void Show() override;
    /// While `isActive`, the node at `levelIndex` (0-based) stays usable when the screen is
    /// locked, and the map does not scroll. The first call picks the node for good.
    void TutorialState(int levelIndex, bool isActive);
    /// A tap on level `level` (1-based): the click sound, the campaign mode, the level chosen,
    /// `OnLevelClicked`, then the battle scene with the Loading popup.
    void LevelClicked(int level);

    const std::vector<Engine::ObjectRef<LevelElementView>>& LevelViews() const { return _levelViews; }

protected:
    void OnDestroy() override;

private:
    void ScrollToLastOpenedLevel();
    std::vector<GamePlay::GameModes::Levels::LevelData> ReadLevelData() const;
    static int StarsOf(const std::vector<GamePlay::GameModes::Levels::LevelData>& levelData, std::size_t index);

    Engine::ObjectRef<Engine::ScrollRect> _scrollRect;
    LevelElementData _levelElementData;
    const GamePlay::GameModes::Levels::LevelCollection* _levelCollection = nullptr;
    GamePlay::GameModes::Levels::LevelsManager* _levelsManager = nullptr;
    Services::Scenes::ISceneLoader* _sceneLoader = nullptr;
    Services::Storage::IStorageService* _storageService = nullptr;
    GamePlay::GameModes::GameMode* _gameMode = nullptr;
    int _completedLevelsCount = 0;
    std::vector<GamePlay::GameModes::Levels::LevelData> _levelData;
    Engine::ObjectRef<Engine::CanvasGroup> _canvasGroup;
    std::vector<Engine::ObjectRef<LevelElementView>> _levelViews;
    std::vector<Engine::EventHandle> _levelClickedHandles;
};

} // namespace UI::Screens::GameModes
