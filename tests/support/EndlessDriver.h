#pragma once
// The real game from a fresh start driven into an endless run as a player gets there: through
// the endless tab's cards, or with the game mode and difficulty set as a card sets them; the
// joystick held forward with a turn toward the stars ahead.
#include "tests/support/CampaignDriver.h"

#include "GamePlay/Entities/Character/Health.h"
#include "GamePlay/Entities/Resource/Resource.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "GamePlay/GameModes/Endless/EndlessMapController.h"
#include "GamePlay/GameModes/Endless/GameDifficultyType.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/ISpawner.h"
#include "Services/Scenes/ISceneLoader.h"
#include "UI/Screens/GameModes/EndlessSubscreen.h"

#include "engine/Json/EnumNames.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>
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

    /// Main menu -> play -> the endless tab, by their buttons.
    bool OpenTheEndlessTab() {
        if (!OpenTheCampaignMap() || !Engine::UITesting::Click(Modes()->Owner(), Content::MenuContent::ENDLESS_TAB)) return false;
        App.Tick(Frame);
        return Modes()->Endless()->Canvas()->Enabled();
    }
    /// The path of a difficulty's card on the game modes screen.
    static std::string Card(GamePlay::GameModes::Endless::GameDifficultyType type) {
        return std::string(Content::MenuContent::ENDLESS_CARDS) + "/" + std::string(Engine::EnumToName(type).value());
    }
    /// The text at `path` on the game modes screen.
    std::string TabText(const std::string& path) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(Screen(ScreenTypes::GameModes)->Owner(), path);
        return object ? object->GetComponent<Engine::Text>()->Value : "<missing " + path + ">";
    }
    /// The tap on an open card of the endless tab, until the battle runs with its Loading popup closed.
    bool TapCard(GamePlay::GameModes::Endless::GameDifficultyType type) {
        return Engine::UITesting::Click(Modes()->Owner(), Card(type)) && IntoTheBattle();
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
        return WalkForwardUntil([&] { return HeroAt().x >= x; });
    }
    // Holds the joystick forward, turning toward a star ahead, until `done` (or four minutes).
    Walk WalkForwardUntil(const std::function<bool()>& done) {
        Walk walk;
        for (int i = 0; i < 60 * 240 && !done(); ++i) {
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
};

} // namespace TestSupport
