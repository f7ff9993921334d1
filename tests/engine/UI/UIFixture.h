/*
 * Gives the UI tests a running application with a UI system and a root canvas, plus helpers that
 * build elements from plain rectangles. Screen and Input hold static state, so they are reset both
 * before and after each test.
 */
#pragma once
#include "engine/App/Application.h"
#include "engine/Input/Input.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UISystem.h"

#include <gtest/gtest.h>

#include <string>

// A frame loop, a UI system and one full-screen root canvas on the reference 1920x1080 screen.
class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        Engine::Screen::Reset();
        Engine::Input::Reset();
        App.AddSystem(Ui);
    }

    ~UIFixture() override {
        // Members are destroyed in reverse order, Ui before App, so the system is detached while
        // both still exist.
        App.RemoveSystem(Ui);
        Engine::Screen::Reset();
        Engine::Input::Reset();
    }

    static Engine::GameObject& MakeCanvas(std::string name, int sortOrder = 0) {
        auto& rect = Engine::RectTransform::Create(std::move(name));
        auto& canvas = rect.Owner().AddComponent<Engine::Canvas>();
        canvas.SortOrder = sortOrder;
        return rect.Owner();
    }

    // An element placed by its lower-left corner in its parent's rectangle (pivot lower-left).
    static Engine::RectTransform& Element(std::string name, Engine::GameObject& parent, Engine::Rect rect) {
        auto& element = Engine::RectTransform::Create(std::move(name), &parent.GetTransform());
        // With the anchors on one point SizeDelta is the size itself, not an addition to the
        // parent's.
        element.AnchorMin = element.AnchorMax = glm::vec2(0.0f);
        element.Pivot = glm::vec2(0.0f);
        element.AnchoredPosition = rect.Min();
        element.SizeDelta = rect.Size();
        return element;
    }

    static Engine::Image& ImageAt(std::string name, Engine::GameObject& parent, Engine::Rect rect) {
        return Element(std::move(name), parent, rect).Owner().AddComponent<Engine::Image>();
    }

    // Advances the application by one step of a sixtieth of a second.
    void Frame() { App.Tick(1.0f / 60.0f); }

    Engine::Application App;
    Engine::UISystem Ui;
    // Declared last, so the canvas is made after App and Ui but before the constructor's body
    // resets the screen.
    Engine::GameObject& Root = MakeCanvas("Root");
};

inline void ExpectRectNear(const Engine::Rect& actual, const Engine::Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Width, expected.Width, tolerance);
    EXPECT_NEAR(actual.Height, expected.Height, tolerance);
}
