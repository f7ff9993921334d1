/*
 * Builds the campaign map and starts a level's battle from a tap. The services and the map's parts
 * must be set before Initialize, which creates one node per catalogue level, subscribes to its
 * click and scrolls to the last open one. Show reuses those nodes and repaints them from the level
 * record. Position i in the node list stands for level i + 1, and the click handles are stored in
 * the same order, so that OnDestroy can pair them again. A tap runs through LevelClicked, which
 * sets the mode and the level before asking for the battle scene.
 */
#include "UI/Screens/GameModes/CampaignSubscreen.h"

#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "Services/Scenes/ISceneLoader.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"
#include "UI/Screens/GameModes/LevelElementView.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Random.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"

#include <algorithm>
#include <stdexcept>

namespace UI::Screens::GameModes {

using GamePlay::GameModes::Levels::LevelData;

void CampaignSubscreen::Inject(Engine::Container& container) {
    BaseSubscreen::Inject(container);
    Construct(container.Resolve<GamePlay::GameModes::Levels::LevelCollection>(),
              container.Resolve<GamePlay::GameModes::Levels::LevelsManager>(),
              container.Resolve<Services::Scenes::ISceneLoader>(), container.Resolve<Services::Storage::IStorageService>(),
              container.Resolve<GamePlay::GameModes::GameMode>());
}

void CampaignSubscreen::Construct(const GamePlay::GameModes::Levels::LevelCollection& levelCollection,
                                  GamePlay::GameModes::Levels::LevelsManager& levelsManager,
                                  Services::Scenes::ISceneLoader& sceneLoader,
                                  Services::Storage::IStorageService& storageService,
                                  GamePlay::GameModes::GameMode& gameMode) {
    // Only addresses are kept, so the container's objects must outlive this tab.
    _levelCollection = &levelCollection;
    _levelsManager = &levelsManager;
    _sceneLoader = &sceneLoader;
    _storageService = &storageService;
    _gameMode = &gameMode;
}

void CampaignSubscreen::SetMap(Engine::ScrollRect* scrollRect, LevelElementData levelElementData) {
    _scrollRect = scrollRect;
    _levelElementData = std::move(levelElementData);
}

void CampaignSubscreen::Initialize() {
    // Meant to run once: nodes are appended to the list and nothing here removes earlier ones.
    if (!_levelCollection || !_levelsManager) return;
    _completedLevelsCount = _levelsManager->GetCompletedLevelsCount();
    _levelData = ReadLevelData();
    Engine::RectTransform* grid = _levelElementData.Grid();
    const glm::vec2 range = _levelElementData.RangeVerticalLevelHeight();
    for (std::size_t i = 0; i < _levelCollection->Levels.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        Engine::GameObject& node =
            Engine::Instantiate(_levelElementData.LevelElementView(), grid ? &grid->Owner().GetTransform() : nullptr);
        auto* view = node.GetComponent<LevelElementView>();
        if (!view) {
            Engine::Log::Error("The level node template has no LevelElementView");
            // Ends the build, since the remaining nodes would come from the same template; the
            // scroll is left out too.
            return;
        }
        // The callback holds this tab's address, which is why OnDestroy takes it back from each
        // node still alive.
        _levelClickedHandles.push_back(view->OnLevelClicked.Subscribe([this](int level) { LevelClicked(level); }));
        // With a count of 3, nodes 1 to 3 start open and node 4 closed. The random height is drawn
        // here only, so Show leaves the nodes where they are.
        view->Initialize(_completedLevelsCount >= number, number, StarsOf(_levelData, i), Engine::Random::Range(range.x, range.y));
        _levelViews.emplace_back(view);
    }
    ScrollToLastOpenedLevel();
}

void CampaignSubscreen::Show() {
    // Read afresh at each showing, so stars saved since the map was built appear.
    _levelData = ReadLevelData();
    if (_levelsManager) {
        for (std::size_t i = 0; i < _levelsManager->Levels.size(); ++i) {
            const LevelData& level = _levelsManager->Levels[i];
            if (!level.IsOpened()) continue;
            // Level numbers start at 1 and node positions at 0: level 5 repaints node 4. A number
            // without a node is passed over.
            const int position = level.Level() - 1;
            if (position < 0 || position >= static_cast<int>(_levelViews.size())) continue;
            if (LevelElementView* view = _levelViews[static_cast<std::size_t>(position)].Get()) {
                view->SetLevelState(true);
                view->SetStarsColor(StarsOf(_levelData, i));
            }
        }
    }
    BaseSubscreen::Show();
}

void CampaignSubscreen::LevelClicked(int level) {
    ButtonClickedSound();
    if (_gameMode) _gameMode->SetGameMode(GamePlay::GameModes::GameModeType::Level);
    // The mode and the level are set before the event and the scene load, so listeners and the
    // battle find the choice already made.
    if (_levelsManager) _levelsManager->SelectLevel(level);
    OnLevelClicked.Invoke(level);
    if (_sceneLoader) _sceneLoader->LoadScene(Services::Scenes::SceneType::GamePlay, ScreenTypes::Battle, true);
}

void CampaignSubscreen::TutorialState(int levelIndex, bool isActive) {
    // The group is added to a node on the first call that finds one; from then on levelIndex is
    // not looked at, and a call only flips the two switches below.
    if (!_canvasGroup) {
        if (levelIndex < 0 || levelIndex >= static_cast<int>(_levelViews.size())) return;
        LevelElementView* view = _levelViews[static_cast<std::size_t>(levelIndex)].Get();
        if (!view) return;
        _canvasGroup = &view->Owner().AddComponent<Engine::CanvasGroup>();
    }
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) scroll->Horizontal = !isActive;
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->IgnoreParentGroups = isActive;
}

void CampaignSubscreen::ScrollToLastOpenedLevel() {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll || _levelViews.empty()) return;
    Engine::RectTransform* content = scroll->Content.Get();
    // A scroll view without a viewport of its own is measured by its own rectangle.
    Engine::RectTransform* viewport = scroll->Viewport ? scroll->Viewport.Get() : scroll->Owner().GetComponent<Engine::RectTransform>();
    const int last = static_cast<int>(_levelViews.size()) - 1;
    // With no level completed the count gives -1, which is clamped to the first node; a count
    // above the number of nodes gives the last.
    LevelElementView* node = _levelViews[static_cast<std::size_t>(std::clamp(_completedLevelsCount - 1, 0, last))].Get();
    if (!content || !viewport || !node) return;
    auto* nodeRect = node->Owner().GetComponent<Engine::RectTransform>();
    if (!nodeRect) return;
    // Reading the sizes brings the layouts up to date: the node's size lays out its row first.
    const float v = viewport->Size().x;
    const float c = content->Size().x;
    const float w = nodeRect->Size().x;
    // Example: a view 1000 wide, a map 3000 wide and a node 200 wide. A node at 1400 gives 500 -
    // 1400 - 100 = -1000, which centres it. One at 0 gives 400, cut to 0, and one at 2800 gives
    // -2400, held at -2000, where the map's right end meets the view's.
    const float x = nodeRect->AnchoredPosition.x;
    // The node centred where possible; a map narrower than its view stays at its left end.
    content->AnchoredPosition.x = std::min(std::max(v / 2 - x - w / 2, v - c), 0.0f);
}

std::vector<LevelData> CampaignSubscreen::ReadLevelData() const {
    if (!_storageService) return {};
    try {
        // Without a stored record the empty list comes back, and each level then counts 0 stars.
        return _storageService->LoadData(Services::Storage::StorageConstants::LEVELS_DATA_KEY, std::vector<LevelData>{});
    } catch (const std::runtime_error& error) {
        // The levels service saved this list; its own copy is what the record holds.
        Engine::Log::Error(std::string("The campaign map cannot read the level record: ") + error.what());
        // Only runtime errors end up here; other exceptions pass on to the caller.
        return _levelsManager ? _levelsManager->Levels : std::vector<LevelData>{};
    }
}

int CampaignSubscreen::StarsOf(const std::vector<LevelData>& levelData, std::size_t index) {
    // The record may be shorter than the catalogue; a level past its end has no stars yet.
    return index < levelData.size() ? levelData[index].StarCount() : 0;
}

void CampaignSubscreen::OnDestroy() {
    for (std::size_t i = 0; i < _levelViews.size() && i < _levelClickedHandles.size(); ++i) {
        // Handle i belongs to view i because Initialize adds both in the same pass; a node already
        // destroyed is skipped.
        if (LevelElementView* view = _levelViews[i].Get()) view->OnLevelClicked.Unsubscribe(_levelClickedHandles[i]);
    }
    _levelClickedHandles.clear();
}

} // namespace UI::Screens::GameModes
