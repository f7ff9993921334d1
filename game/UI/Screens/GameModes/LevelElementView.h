#pragma once
#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace UI::Screens::GameModes {

// One level node of the campaign map: its number, its stars, and a button that is usable only
// while the level is open.
class LevelElementView : public Engine::Component {
public:
    /// A star slot's look: a sprite tinted by a colour.
    struct StarPicture {
        std::string Sprite;
        glm::vec4 Color{1.0f};
    };

    /// Raised with the level number when an open node is tapped.
    Engine::Event<int> OnLevelClicked;

    /// Draws the node: remembers the number, raises its body by `heightOffset`, shows the
    /// number, paints `starsCount` stars and sets the open state.
    void Initialize(bool isLevelOpened, int levelNumber, int starsCount, float heightOffset);
    /// Star slot k shows the earned picture when k < `starsCount`, else the missing one.
    void SetStarsColor(int starsCount);
    /// The button is usable only when open; only an open node raises `OnLevelClicked`.
    void SetLevelState(bool isLevelOpened);

    int LevelNumber() const { return _levelNumber; }
    Engine::Button* LevelButton() const { return _levelButton.Get(); }

    void SetView(Engine::Text* levelNumberText, Engine::Button* levelButton, Engine::RectTransform* childTransform,
                 std::vector<Engine::Image*> stars);
    void SetStarPictures(StarPicture active, StarPicture inactive);

protected:
    void OnDestroy() override;

private:
    Engine::ObjectRef<Engine::Text> _levelNumberText;
    Engine::ObjectRef<Engine::Button> _levelButton;
    Engine::ObjectRef<Engine::RectTransform> _childTransform;
    std::vector<Engine::ObjectRef<Engine::Image>> _stars;
    StarPicture _activeStarSprite;
    StarPicture _inactiveStarSprite;
    int _levelNumber = 0;
};

} // namespace UI::Screens::GameModes
