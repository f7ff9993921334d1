#pragma once
// The real game from a fresh start driven into an endless run as a player gets there: the game
// mode and difficulty set as the endless tab sets them, the battle loaded through the scene
// loader, the joystick held forward with a turn toward the stars ahead, and the revive offer.
#include "tests/support/CampaignDriver.h"

#include "GamePlay/Entities/Character/Health.h"
#include "GamePlay/Entities/Resource/Resource.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "GamePlay/GameModes/Endless/EndlessMapController.h"
#include "GamePlay/GameModes/Endless/GameDifficultyType.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/ISpawner.h"
#include "Services/Scenes/ISceneLoader.h"
#include "UI/Popups/Variables/AdsAfterDiePopup.h"

#include "engine/Ads/TestAdvertisementView.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace TestSupport {

using GamePlay::Entities::Resource::Resource;

class EndlessDriver : public CampaignDriver {
public:
    /// From the main menu into an endless run of `difficulty`, as the endless tab starts one:
    /// the game mode and difficulty set, then the battle loaded with its Battle screen.
    bool PlayEndless(GamePlay::GameModes::Endless::GameDifficultyType difficulty =
                         GamePlay::GameModes::Endless::GameDifficultyType::Easy) {
        // What the endless tab does with a card's tap.
        Project().Resolve<GamePlay::GameModes::GameMode>().SetGameMode(GamePlay::GameModes::GameModeType::Endless);
        Endless().SelectDifficulty(difficulty);
        Project().Resolve<Services::Scenes::ISceneLoader>().LoadScene(Services::Scenes::SceneType::GamePlay,
                                                                      ScreenTypes::Battle, true);
        return IntoTheBattle();
    }

    GamePlay::GameModes::Endless::EndlessManager& Endless() {
        return Project().Resolve<GamePlay::GameModes::Endless::EndlessManager>();
    }
    GamePlay::GameModes::Endless::EndlessMapController* EndlessCorridor() {
        auto* manager = Engine::GameObject::Find(Content::SceneContent::MAP_MANAGER)->GetComponent<GamePlay::Map::MapManager>();
        return dynamic_cast<GamePlay::GameModes::Endless::EndlessMapController*>(manager->Controller());
    }
    std::string HudText(const char* path) {
        Engine::GameObject* found = Engine::UITesting::FindByPath(Screen(ScreenTypes::Battle)->Owner(), path);
        return found ? found->GetComponent<Engine::Text>()->Value : "<missing>";
    }
    int Stars() { return Balance(Services::Currency::CurrencyType::Star); }

    // The nearest star still lying ahead within reach, if any.
    Resource* StarAhead() {
        Resource* nearest = nullptr;
        for (Resource* star : Battle().Resolve<GamePlay::ISpawner<Resource>>().AllObject()) {
            if (!star->Owner().ActiveInHierarchy()) continue;
            const glm::vec3 at = star->GetTransform().Position();
            if (at.x < HeroAt().x - 2 || at.x > HeroAt().x + 25) continue;
            if (!nearest || at.x < nearest->GetTransform().Position().x) nearest = star;
        }
        return nearest;
    }

    struct Walk {
        std::size_t MaxLiveRooms = 0;
        bool ScoreFell = false;
        int LastScore = 0;
    };
    // Holds the joystick forward, turning toward a star ahead, until the character is past `x`.
    Walk WalkForwardTo(float x) {
        Walk walk;
        for (int i = 0; i < 60 * 240 && HeroAt().x < x; ++i) {
            glm::vec2 way{1, 0};
            if (Resource* star = StarAhead()) {
                const glm::vec3 to = star->GetTransform().Position() - HeroAt();
                if (glm::length(glm::vec2(to.x, to.z)) > 0.01f) way = glm::normalize(glm::vec2(to.x, to.z));
            }
            Hold(way);
            App.Tick(Frame);
            walk.MaxLiveRooms = std::max(walk.MaxLiveRooms, EndlessCorridor()->RoomHandler().size());
            const int score = EndlessCorridor()->GetCurrentScoreRecord();
            walk.ScoreFell = walk.ScoreFell || score < walk.LastScore;
            walk.LastScore = score;
        }
        Hold({0, 0});
        return walk;
    }

    UI::Popups::Variables::AdsAfterDiePopup* Offer() {
        return dynamic_cast<UI::Popups::Variables::AdsAfterDiePopup*>(UIManager().PopupsManager().GetPopup(PopupTypes::AdsAfterDie));
    }
    Engine::TestAdvertisementView* Advertisement() {
        Engine::GameObject* object = Engine::GameObject::Find(Engine::TestAdvertisementView::NAME);
        return object ? object->GetComponent<Engine::TestAdvertisementView>() : nullptr;
    }
    // Hits the mortal character a life at a time until the offer or the result opens.
    void LoseTheLastLife() {
        Lives().ChangeIsImmortality(false);
        for (int i = 0; i < 10 && !Offer() && !Result(); ++i) {
            Hero().Damage(1);
            RunUntil([&] { return Offer() != nullptr || !Lives().CanTakeHit(); }, 1);
            RunUntil([&] { return Offer() != nullptr || Result() != nullptr || Lives().CanTakeHit(); }, 6);
        }
    }
};

} // namespace TestSupport
