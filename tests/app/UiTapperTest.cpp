// The bot's finger on the UI: a tap presses at the element's centre and lifts a frame later, so the button
// clicks once, as for a player; an element that is hidden, covered or off the screen is not tapped.
#include <gtest/gtest.h>

#include <optional>

#include "app/UiTapper.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace AppTest {
namespace {

using Norix::Vec2;

class UiTapperTest : public NorixTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Norix::SceneObject& root = CreateObject("Canvas");
        root.AddComponent<Norix::RectTransform>();
        root.AddComponent<Norix::Canvas>();
        canvas = &root.GetTransform();
        button = &MakeButton({0.0f, -400.0f});
        button->onClick.Add([this] { ++clicks; });
        tapper.emplace(GetEngine());
    }
    // A button of 200 x 100 reference pixels at `position` from the canvas's centre.
    Norix::Button& MakeButton(Vec2 position) {
        Norix::SceneObject& object = CreateObject("Button", canvas);
        auto* rect = object.AddComponent<Norix::RectTransform>();
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta({200.0f, 100.0f});
        object.AddComponent<Norix::Image>();
        return *object.AddComponent<Norix::Button>();
    }
    Norix::RectTransform& RectOf(Norix::Component& component) {
        return *component.GetSceneObject().GetComponent<Norix::RectTransform>();
    }
    // A frame as the bot lives it: its Update (the tapper's), then the engine's step.
    void Frame() {
        tapper->Update();
        StepFrames(1);
    }

    Norix::Transform* canvas = nullptr;
    Norix::Button* button = nullptr;
    int clicks = 0;
    std::optional<Tractor::UiTapper> tapper;
};

TEST_F(UiTapperTest, ATapPressesThenReleasesAFrameLaterAndClicksOnce) {
    StepFrames(1);
    ASSERT_TRUE(tapper->Tap(RectOf(*button)));
    EXPECT_FALSE(tapper->Tap(RectOf(*button))) << "one finger, one tap at a time";
    Frame();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    Frame();
    Frame();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(tapper->IsTapping());
    EXPECT_TRUE(tapper->Tap(RectOf(*button)));
}

TEST_F(UiTapperTest, WhatAFingerCouldNotPressIsNotTapped) {
    Norix::Button& covered = MakeButton({0.0f, -400.0f});  // drawn over the first
    Norix::Button& hidden = MakeButton({0.0f, 200.0f});
    hidden.GetSceneObject().SetActive(false);
    Norix::Button& outside = MakeButton({5000.0f, 0.0f});
    StepFrames(1);
    EXPECT_FALSE(tapper->Tap(RectOf(*button))) << "covered";
    EXPECT_FALSE(tapper->Tap(RectOf(hidden))) << "hidden";
    EXPECT_FALSE(tapper->Tap(RectOf(outside))) << "off the screen";
    EXPECT_TRUE(tapper->Tap(RectOf(covered)));
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace AppTest
