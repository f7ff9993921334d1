/*
 * Checks the UI content from three sides: the shipped window data as loaded, the object trees its
 * templates build, and the errors that bad input raises. The first two tests load the shipped file
 * into a UIData; one turns it into a windows config, while the other hands it to the template
 * functions and instantiates the results. The last test needs no shipped data: it feeds the colour
 * parser, the JSON parser and the loader input of its own.
 */
#include "Content/ContentError.h"
#include "Content/UIContent.h"
#include "UI/Managers/ProjectCanvas.h"
#include "UI/Popups/BasePopup.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

using Content::UIContent;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

namespace {

TEST(UIContent, ShippedDataRegistersTheFrameworkAndBattlePopups) {
    // The capture has to start before Load, since it is what the check for "UI content" errors
    // reads afterwards.
    Engine::ScopedLogCapture log;
    UIContent::UIData data = UIContent::Load();
    EXPECT_FALSE(log->Contains(Engine::LogLevel::Error, "UI content"));
    EXPECT_EQ(data.Screens.size(), 7u);

    // An empty builder is enough here, because the config is only inspected and the screen is
    // never instantiated.
    Engine::Template menu{"Menu", [](Engine::GameObject&) {}};
    // The data describes seven screens, but a template is passed for the main menu alone. The
    // config must therefore hold one screen model, while the popup rows need no template from the
    // caller.
    auto config = UIContent::MakeWindowsConfig(data, {{ScreenTypes::MainMenu, menu}});
    std::vector<PopupTypes> popups;
    for (const auto& row : config->PopupModels()) popups.push_back(row.PopupType());
    // The comparison covers the order of the rows as well as their types, so reordering the popups
    // in the shipped data fails here too.
    EXPECT_EQ(popups, (std::vector{PopupTypes::Loading, PopupTypes::Pause, PopupTypes::Confirmation,
                                   PopupTypes::Notification, PopupTypes::AdsAfterDie, PopupTypes::Result,
                                   PopupTypes::Tutorial}));
    ASSERT_EQ(config->ScreenModels().size(), 1u);
    EXPECT_EQ(config->ScreenModels()[0].ScreenType(), ScreenTypes::MainMenu);
    EXPECT_TRUE(config->ScreenModels()[0].IsAddToStack());
}

TEST(UIContent, TemplatesBuildTheRootTheIntroAndThePopups) {
    Engine::Application app;
    UIContent::UIData data = UIContent::Load();

    auto& root = Engine::Instantiate(UIContent::ProjectCanvasTemplate(data));
    auto* canvas = root.GetComponent<Engine::Canvas>();
    EXPECT_EQ(canvas->ReferenceResolution, glm::vec2(1920, 1080));
    EXPECT_TRUE(canvas->IsRoot());
    ASSERT_NE(Engine::UITesting::FindByPath(root, "Screens"), nullptr);
    Engine::GameObject* fader = Engine::UITesting::FindByPath(root, "Popups/PopupFader");
    ASSERT_NE(fader, nullptr);
    // The fader has to exist in the tree but start switched off.
    EXPECT_FALSE(fader->ActiveSelf());
    EXPECT_NE(root.GetComponent<UI::Managers::ProjectCanvas>(), nullptr);

    auto& intro = Engine::Instantiate(UIContent::IntroScreenTemplate(data));
    EXPECT_EQ(Engine::UITesting::FindByPath(intro, "SafeArea/Title")->GetComponent<Engine::Text>()->Value, "Spellway");
    auto* fill = Engine::UITesting::FindByPath(intro, "SafeArea/ProgressBar/Fill")->GetComponent<Engine::Image>();
    EXPECT_EQ(fill->Fill, Engine::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(fill->FillAmount, 0.0f);

    for (PopupTypes type :
         {PopupTypes::Loading, PopupTypes::Pause, PopupTypes::Confirmation, PopupTypes::Notification}) {
        auto& popup = Engine::Instantiate(UIContent::PopupTemplate(type, data.Style));
        ASSERT_NE(popup.GetComponent<UI::Popups::BasePopup>(), nullptr) << popup.Name;
        auto* animator = popup.GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_FALSE(animator->Clips().empty());
        // The opening clip must come first in the list, as only the front clip is examined.
        EXPECT_EQ(animator->Clips().front().Name, "PopupOn");
        EXPECT_FLOAT_EQ(animator->Clips().front().Length, 0.25f);
        EXPECT_EQ(animator->UpdateMode, Engine::AnimatorUpdateMode::UnscaledTime);
    }
    // A template converts to bool to tell whether there is one. Tutorial has one, while Restart
    // gives an empty template instead of throwing.
    EXPECT_TRUE(UIContent::PopupTemplate(PopupTypes::Tutorial, data.Style));
    EXPECT_FALSE(UIContent::PopupTemplate(PopupTypes::Restart, data.Style));
}

TEST(UIContent, ColoursAndFaultyData) {
    // Each pair of hex digits becomes a channel divided by 255, so 80 is 128 and gives 128/255.
    // Without a fourth pair alpha is 1; the next case supplies it.
    EXPECT_EQ(UIContent::ParseColor("#FF8000"), glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(UIContent::ParseColor("#00000080"), glm::vec4(0.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    // In turn: no leading hash, too few digits, digits that are not hex, and nothing at all.
    for (const char* bad : {"FF8000", "#FF80", "#GG0000", ""}) {
        EXPECT_THROW(UIContent::ParseColor(bad), Engine::JsonError) << bad;
    }

    // The JSON itself is well formed, so the error must come from the unknown popup type and not
    // from the text parser.
    auto json = Engine::JsonText::Parse(R"({"Popups": [{"Type": "Nope"}]})");
    EXPECT_THROW(UIContent::Parse(json), Engine::JsonError);

    try {
        UIContent::Load("/nonexistent/windows.json");
        // Reached only when Load returns normally; without it a loader that ignored a missing file
        // would pass the test.
        ADD_FAILURE() << "read a missing file";
    } catch (const Content::ContentError& error) {
        EXPECT_EQ(error.Line(), "/nonexistent/windows.json: cannot open the file");
    }
}

} // namespace
