// The Tutorial popup open over the battle as a player sees it: the advisor speaks and the
// spotlight lights the deactivation spell's button alone. Drawn offscreen through the scene's own
// camera rig with the UI on top, and kept in the build folder for a look.
#include "BattleCorridor.h"
#include "game/UI/BattleUIFakes.h"

#include "Content/BattleUIContent.h"
#include "Content/TutorialContent.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopup.h"
#include "UI/Screens/Battle/BattleScreen.h"

#include "engine/Render/SpriteTextures.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIRenderer.h"
#include "engine/UI/UITesting.h"
#include "support/OffscreenScene.h"
#include "support/Screenshots.h"

#include <string>

namespace {

using Content::BattleUIContent;
using Content::TutorialContent;
using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
using UI::Popups::PopupTypes;
using UI::Popups::Variables::Tutorial::TutorialPopup;
using UI::Popups::Variables::Tutorial::TutorialPopupStepType;
using UI::Screens::Battle::BattleScreen;

// The driver supplies the application and the steps of the battle, the offscreen scene supplies
// the renderer and the picture size. The UI is not part of the scene's own drawing here, so Draw
// adds it by hand.
class TutorialPopupLook : public TestSupport::OffscreenScene, public ::testing::Test, public TestSupport::BattleDriver {
protected:
    void SetUp() override {
        std::string why;
        // The scene is opened before the game goes through the menu. On a machine without a
        // context the test is skipped here, with Hud still null, and TearDown runs all the same.
        if (!OpenScene(App, why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        // The first run's spells in its slots: teleportation, invulnerability, deactivation.
        OpenThroughMenu([](Engine::Container& project) {
            auto& spells = project.Resolve<GamePlay::Entities::Character::Spell::Data::SpellsDataService>();
            // The position in this array is the slot number, so deactivation sits in slot 2, the
            // button the test lights and samples.
            const CharacterSpellType slots[] = {CharacterSpellType::Teleportation, CharacterSpellType::Invulnerability,
                                                CharacterSpellType::Deactivation};
            for (int slot = 0; slot < 3; ++slot) {
                spells.ChangeSpell(slot, &spells.CharacterSpellCollection().GetSpellByType(slots[slot], false));
            }
        });
        Hud = dynamic_cast<BattleScreen*>(UIManager().ScreensManager().GetScreen(UI::Screens::ScreenTypes::Battle));
        ASSERT_NE(Hud, nullptr);
        Hud->InitializeLevelUI();
    }

    // After a skip there may be no renderer, hence the check. The sprite textures are released
    // through the renderer, so this comes before the scene is closed.
    void TearDown() override {
        if (Renderer) Sprites.Release(Ui.Sprites(), *Renderer);
        CloseScene(App);
    }

    // Advances the game by one step as well as taking a picture. The step runs between BeginFrame
    // and the UI's drawing, so that the scene lies beneath the UI, and the screenshot is taken
    // before the frame ends.
    Engine::Bitmap Draw() {
        Renderer->BeginFrame(Size, {0, 0, 0, 1});
        Step();
        // The font atlas and the sprites must reach the renderer before DrawUI uses them.
        Renderer->UploadFontAtlas(Engine::UIRenderer::FontAtlas());
        Sprites.Sync(Ui.Sprites(), *Renderer);
        Renderer->DrawUI(Ui.BuildDrawData(Size.x, Size.y));
        Engine::Bitmap shot = Renderer->Screenshot();
        Renderer->EndFrame();
        return shot;
    }

    // Reads the pixel at a fraction of the object's screen rectangle, {0.5, 0.5} being its middle.
    // The UI and the picture count rows from opposite ends, so y is flipped: in a picture 1080
    // high, UI row 100 is pixel row 979.
    glm::u8vec4 At(const Engine::Bitmap& shot, Engine::GameObject& root, const std::string& path, glm::vec2 at = {0.5f, 0.5f}) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(root, path);
        // A function that returns a value cannot use ASSERT, so a missing object is recorded as a
        // failure with its path and an empty colour is returned.
        EXPECT_NE(object, nullptr) << path;
        if (!object) return {};
        Engine::Rect rect = object->GetComponent<Engine::RectTransform>()->ScreenRect();
        glm::vec2 point = rect.Min() + rect.Size() * at;
        return shot.Pixel(static_cast<int>(point.x), Size.y - 1 - static_cast<int>(point.y));
    }
    static std::string Button(int slot) { return std::string(BattleUIContent::SPELLS) + "/Slot" + std::to_string(slot) + "/Button"; }
    // The sum of the three channels, from 0 to 765, with alpha left out.
    static int Brightness(glm::u8vec4 colour) { return int(colour.x) + int(colour.y) + int(colour.z); }

    Engine::UIRenderer Ui;
    Engine::SpriteTextures Sprites;
    BattleScreen* Hud = nullptr;
};

// Two pictures of the same battle are compared, one from before the popup and one with it, so the
// limits are relative to the scene's own brightness and not fixed colours.
TEST_F(TutorialPopupLook, TheAdvisorSpeaksAndTheSpotlightLightsTheDeactivationButtonAlone) {
    Engine::GameObject& hud = Hud->Owner();
    Step(10);
    const Engine::Bitmap before = Draw();
    UIManager().PopupsManager().ShowPopup(PopupTypes::Tutorial);
    auto* popup = dynamic_cast<TutorialPopup*>(UIManager().PopupsManager().GetPopup(PopupTypes::Tutorial));
    ASSERT_NE(popup, nullptr);
    // The target is registered before the action starts, so that the step finds the button to
    // light and point at.
    popup->SetPointerTarget(TutorialContent::DEACTIVATION_TARGET,
                            Engine::UITesting::FindByPath(hud, Button(2))->GetComponent<Engine::RectTransform>());
    popup->StartAction(TutorialPopupStepType::DeactivateSpell, false);
    // Gives the popup time to appear before the picture; Draw adds one more step.
    Step(30);
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "tutorial_popup.png");

    const std::string icon = "/Icon";
    // A loss of up to 29 is tolerated: an icon point at 700 before has to stay above 670.
    EXPECT_GT(Brightness(At(shot, hud, Button(2) + icon, {0.5f, 0.85f})),
              Brightness(At(before, hud, Button(2) + icon, {0.5f, 0.85f})) - 30)
        << "the lit button's white icon shows as bright as without the overlay";
    // A point on the middle line of the screen, away from the lit button. It has to lose more than
    // half its brightness, for example from 300 to below 150.
    const glm::vec2 floor{0.5f, 0.3f};
    EXPECT_LT(Brightness(At(shot, hud, "", floor)), Brightness(At(before, hud, "", floor)) / 2)
        << "the corridor lies in the dark";
    EXPECT_LT(Brightness(At(shot, hud, BattleUIContent::PAUSE_BUTTON, {0.42f, 0.5f})),
              Brightness(At(before, hud, BattleUIContent::PAUSE_BUTTON, {0.42f, 0.5f})) / 2)
        << "so does the pause button";

    Engine::GameObject& root = popup->Owner();
    // Gold is recognised by red exceeding blue by more than 80. The sum is computed as int, so a
    // blue of 200 gives 280 and does not wrap round at 255.
    const glm::u8vec4 avatar = At(shot, root, std::string(TutorialContent::ADVISOR) + "/Avatar", {0.5f, 0.1f});
    EXPECT_GT(avatar.x, avatar.z + 80) << "the advisor's gold face";
    // Only some text is required, so the advisor's wording can change without touching this test.
    EXPECT_FALSE(Engine::UITesting::FindByPath(root, TutorialContent::ADVISOR_TEXT)->GetComponent<Engine::Text>()->Value.empty());
    const glm::u8vec4 hand = At(shot, root, TutorialContent::HAND, {0.5f, 0.2f});
    EXPECT_GT(hand.x, hand.z + 80) << "the gold hand points at the button";
}

} // namespace
