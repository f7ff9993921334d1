#include "game/UI/BattleUIWorld.h"
#include "game/UI/UIWorld.h"

#include "engine/Scene/Transform.h"
#include "engine/UI/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace UITests;
using UI::Popups::PopupTypes;

namespace {

struct Look {
    float Alpha;
    float Scale;
};

class PopupAnimationTest : public ::testing::Test {
protected:
    Look LookOf(Engine::GameObject& popup) {
        return {popup.GetComponent<Engine::CanvasGroup>()->Alpha, popup.GetTransform().LocalScale.x};
    }

    Engine::ScopedLogCapture Log;
    UIWorld World;
};

// Every panel popup the game registers opens and closes alike, whichever template builds it.
class PanelPopupAnimation : public ::testing::TestWithParam<PopupTypes>, public BattleUITests::BattleUIWorld {
protected:
    // The battle's world registers its own pause and settings stand-ins over the game's rows,
    // which the popups' service reports; this is about the popups alone.
    void SetUp() override { Log->Clear(); }
    static Look LookOf(Engine::GameObject& popup) {
        return {popup.GetComponent<Engine::CanvasGroup>()->Alpha, popup.GetTransform().LocalScale.x};
    }
    std::string Complaints() {
        std::string lines;
        for (const Engine::LogEntry& entry : Log.Sink().Entries) {
            if (entry.Level != Engine::LogLevel::Info) lines += entry.Message + "\n";
        }
        return lines;
    }
};

TEST_P(PanelPopupAnimation, GrowsAndFadesInThenShrinksAndFadesOutWithoutSpringingBackOrAWarning) {
    World.Popups().ShowPopup(GetParam());
    Engine::ObjectRef<UI::Popups::BasePopup> popup = World.Popups().GetNewestPopup(GetParam());
    ASSERT_TRUE(popup);
    Engine::GameObject& window = popup->Owner();
    ASSERT_NE(window.GetComponent<Engine::CanvasGroup>(), nullptr) << "the part its clips fade";
    // Drawn from its first frame in the opening's first pose, never at rest.
    EXPECT_EQ(LookOf(window).Alpha, 0.0f);
    EXPECT_LT(LookOf(window).Scale, 0.8f);
    World.Run(0.1f);
    EXPECT_GT(LookOf(window).Alpha, 0.3f);
    World.Run(0.25f);
    EXPECT_FLOAT_EQ(LookOf(window).Alpha, 1.0f);
    EXPECT_FLOAT_EQ(LookOf(window).Scale, 1.0f);

    popup->CloseTrigger();
    World.Run(0.15f);
    const Look closing = LookOf(window);
    EXPECT_LT(closing.Alpha, 1.0f);
    EXPECT_GT(closing.Alpha, 0.0f);
    EXPECT_LT(closing.Scale, 1.0f);
    // The closing clip is over but the close still waits: the window keeps its last pose.
    World.Run(0.2f);
    EXPECT_TRUE(popup);
    EXPECT_EQ(LookOf(window).Alpha, 0.0f);
    EXPECT_LT(LookOf(window).Scale, 0.7f);
    World.Run(0.1f);
    ASSERT_TRUE(popup);
    EXPECT_EQ(LookOf(window).Alpha, 0.0f);
    World.Run(0.2f);
    EXPECT_FALSE(popup);
    EXPECT_EQ(World.Popups().GetPopup(GetParam()), nullptr);
    EXPECT_EQ(Complaints(), "");
}

INSTANTIATE_TEST_SUITE_P(Popups, PanelPopupAnimation,
                         ::testing::Values(PopupTypes::Notification, PopupTypes::Confirmation, PopupTypes::Pause,
                                           PopupTypes::Result),
                         [](const auto& info) { return UI::Popups::PopupTypeName(info.param); });

TEST_F(PopupAnimationTest, TheLoadingPopupOnlyFades) {
    World.Popups().ShowPopup(PopupTypes::Loading);
    Engine::ObjectRef<UI::Popups::BasePopup> popup = World.Popups().GetNewestPopup(PopupTypes::Loading);
    ASSERT_TRUE(popup);
    EXPECT_EQ(LookOf(popup->Owner()).Alpha, 0.0f);
    EXPECT_EQ(LookOf(popup->Owner()).Scale, 1.0f);
    World.Run(0.3f);
    EXPECT_FLOAT_EQ(LookOf(popup->Owner()).Alpha, 1.0f);
    popup->CloseTrigger();
    World.Run(0.4f);
    ASSERT_TRUE(popup);
    EXPECT_EQ(LookOf(popup->Owner()).Alpha, 0.0f);
    EXPECT_EQ(LookOf(popup->Owner()).Scale, 1.0f);
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Warning, "Animator"));
}

} // namespace
