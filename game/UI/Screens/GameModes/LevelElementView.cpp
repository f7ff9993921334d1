/*
 * Paints one map node and turns taps on its button into level-number events. Pictures and parts
 * are set first, then Initialize draws everything.
 */
#include "UI/Screens/GameModes/LevelElementView.h"

#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <string>

namespace UI::Screens::GameModes {

void LevelElementView::SetView(Engine::Text* levelNumberText, Engine::Button* levelButton,
                               Engine::RectTransform* childTransform, std::vector<Engine::Image*> stars) {
    _levelNumberText = levelNumberText;
    _levelButton = levelButton;
    _childTransform = childTransform;
    _stars.clear();
    for (Engine::Image* star : stars) _stars.emplace_back(star);
}

// Only stores the pictures; slots already painted keep their look until SetStarsColor runs again.
void LevelElementView::SetStarPictures(StarPicture active, StarPicture inactive) {
    _activeStarSprite = std::move(active);
    _inactiveStarSprite = std::move(inactive);
}

void LevelElementView::Initialize(bool isLevelOpened, int levelNumber, int starsCount, float heightOffset) {
    _levelNumber = levelNumber;
    // The offset is added to the current position, so a second Initialize would raise the body
    // again: from 10 with offset 40 it goes to 50, then 90.
    if (Engine::RectTransform* child = _childTransform.Get()) child->AnchoredPosition.y += heightOffset;
    if (Engine::Text* label = _levelNumberText.Get()) label->Value = std::to_string(levelNumber);
    SetStarsColor(starsCount);
    SetLevelState(isLevelOpened);
}

void LevelElementView::SetStarsColor(int starsCount) {
    for (std::size_t k = 0; k < _stars.size(); ++k) {
        Engine::Image* star = _stars[k].Get();
        if (!star) continue;
        // With 2 stars, slots 0 and 1 are earned and slot 2 is not. The cast keeps the comparison
        // signed, so a negative count earns nothing.
        const StarPicture& picture = static_cast<int>(k) < starsCount ? _activeStarSprite : _inactiveStarSprite;
        star->SpriteName = picture.Sprite;
        star->Color = picture.Color;
    }
}

void LevelElementView::SetLevelState(bool isLevelOpened) {
    Engine::Button* button = _levelButton.Get();
    if (!button) return;
    button->Interactable = isLevelOpened;
    // Clearing first keeps repeated calls from stacking listeners, which would raise several
    // events per tap. It also removes listeners added to this button elsewhere.
    button->OnClick.Clear();
    if (isLevelOpened) button->OnClick.Subscribe([this] { OnLevelClicked.Invoke(_levelNumber); });
}

void LevelElementView::OnDestroy() {
    // The click listener captures this, so it must not stay on the button after the node is gone.
    if (Engine::Button* button = _levelButton.Get()) button->OnClick.Clear();
}

} // namespace UI::Screens::GameModes
