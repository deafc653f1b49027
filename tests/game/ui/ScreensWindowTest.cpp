// The HUD and the completion screen in a real window (SDL, OpenGL ES through Mesa) on a virtual X server,
// held upright and turned: the picture shows each bar, button and icon where the layout puts it, and the
// HUD's pause button pauses the application under the front end's pause screen. With NORIX_SCREENSHOTS set to
// a folder, the frames are written there as PNGs to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/WindowShots.h"

namespace UiTest {
namespace {

using Norix::Color;

struct WindowCase {
    const char* name;
    int width, height;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr Color kSky{0.5f, 0.8f, 1.0f, 1.0f};

class ScreensWindowTest : public ScreensFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Norix::RegisterRenderTypes();
        std::string why;
        if (!window.Open(GetEngine(), GetParam().width, GetParam().height, why))
            GTEST_SKIP() << why;
        CreateObject("Camera").AddComponent<Norix::Camera>()->backgroundColor = kSky;
    }
    void TearDown() override {
        window.Close();
        ScreensFixture::TearDown();
    }

    void Capture(const std::string& what) { window.Capture(what + "_" + GetParam().name); }
    // Runs frames (real time in the window) until the veil over a starting level has lifted.
    void WaitForTheVeil() {
        for (int frame = 0; frame < 600 && !controller->fader->IsClear(); ++frame)
            window.FrontEnd().Frame();
        ASSERT_TRUE(controller->fader->IsClear());
    }
    Color At(const Norix::Component& component, float fx, float fy) const {
        return window.At(component, fx, fy);
    }
    static bool Green(const Color& c) { return c.g > 1.4f * c.r && c.g > 2.0f * c.b; }
    static bool Orange(const Color& c) { return c.r > 0.8f && c.g > 0.4f && c.g < 0.8f && c.b < 0.3f; }
    static bool Gold(const Color& c) { return c.r > 0.8f && c.g > 0.5f && c.b < 0.4f; }
    static bool Blue(const Color& c) { return c.b > 0.8f && c.b > 1.3f * c.r; }

    NorixTest::WindowShots window;
};

TEST_P(ScreensWindowTest, TheHudAndTheCompletionScreenAreDrawnWhereTheyAreLaidOut) {
    RegisterHub();
    RegisterLevelIndex(3);
    MakeScreens();
    WaitForTheVeil();
    ASSERT_NE(Hud(), nullptr);
    hub->AddCoinsNumber(1250);
    hub->ChangeLevelProgress(0.4f);
    hub->HandleBodyCapacityChanged(12);
    hub->ChangeContainedResourceNumber(7);
    Capture("hud");
    const Tractor::UI::GameScreen& hud = *Hud();
    ASSERT_EQ(window.Picture().Width(), GetParam().width);
    EXPECT_EQ(hud.coinsText->Text(), "1250");
    EXPECT_EQ(hud.levelText->Text(), "LEVEL 3");
    EXPECT_TRUE(Gold(At(*hud.coinsFlight->target, 0.5f, 0.3f))) << "the coin beside the count";
    EXPECT_TRUE(Green(At(*hud.levelProgressFill, 0.1f, 0.5f))) << "the level progress, filled";
    EXPECT_FALSE(Green(At(*hud.levelProgressFill, 0.9f, 0.5f))) << "the level progress still to go";
    EXPECT_TRUE(Orange(At(*hud.capacityProgressFill, 0.1f, 0.5f))) << "the body, filled";
    EXPECT_FALSE(Orange(At(*hud.capacityProgressFill, 0.95f, 0.5f))) << "the body's room";
    const auto* pause = hud.GetSceneObject().GetComponentInChildren<Norix::Button>();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(Blue(At(*pause, 0.12f, 0.5f))) << "the pause button";

    // The pause button, tapped as a finger would: the front end pauses and dims the picture; a tap resumes.
    const Norix::Vec2 button = pause->GetSceneObject().GetComponent<Norix::RectTransform>()->WorldCenter();
    GetEngine().GetSubsystem<Norix::Input>().QueuePointerDown(7, button);
    window.FrontEnd().Frame();
    GetEngine().GetSubsystem<Norix::Input>().QueuePointerUp(7, button);
    window.FrontEnd().Frame();
    EXPECT_TRUE(window.FrontEnd().IsPaused());
    Capture("paused");
    EXPECT_LT(At(*pause, 0.12f, 0.5f).b, 0.6f) << "dimmed under the pause screen";
    SDL_Event lifted{};
    lifted.type = SDL_MOUSEBUTTONUP;
    lifted.button.button = SDL_BUTTON_LEFT;
    lifted.button.windowID = window.FrontEnd().Window().Id();
    SDL_PushEvent(&lifted);
    window.FrontEnd().Frame();
    EXPECT_FALSE(window.FrontEnd().IsPaused());

    hub->NewLevelUnlockedInvoke();
    for (int i = 0; i < 30; ++i)
        window.FrontEnd().Frame();  // past the flash's pop, into its hold
    Capture("flash");
    EXPECT_TRUE(Green(At(*hud.newLevelIndicator, 0.85f, 0.25f))) << "the unlocked sticker";

    RegisterLevelIndex(4);
    hub->AddCoinsNumber(320);
    hub->ChangeGameState(Tractor::GameState::Complete);
    Capture("complete");
    const Tractor::UI::CompleteScreen* complete = Completion();
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->completeText->Text(), "LEVEL 3 COMPLETE");
    EXPECT_EQ(complete->coinsEarnedText->Text(), "+320");
    EXPECT_TRUE(Green(At(*complete->nextLevelButton, 0.1f, 0.6f))) << "the next-level button";
    const Color corner = window.Picture().GetPixel(2, 2);
    EXPECT_LT(corner.b, 0.75f) << "the level dimmed to the screen's edge";

    hub->ChangeGameState(Tractor::GameState::Initialization);
    Capture("loading");
    const Color background = window.Picture().GetPixel(2, 2);
    EXPECT_NEAR(background.r, 0.62f, 0.02f) << "the loading picture's own sky covers the level";
    EXPECT_NEAR(background.g, 0.85f, 0.02f);

    // Before the next level the veil falls over every screen.
    bool down = false;
    controller->fader->FadeOut([&down] { down = true; });
    for (int frame = 0; frame < 600 && !down; ++frame)
        window.FrontEnd().Frame();
    ASSERT_TRUE(down);
    Capture("veil");
    const Norix::Texture& veiled = window.Picture();
    for (const Color& seen :
         {veiled.GetPixel(2, 2), veiled.GetPixel(veiled.Width() / 2, veiled.Height() / 2)}) {
        EXPECT_LT(seen.r, 0.1f) << "the veil is not down";
        EXPECT_LT(seen.b, 0.16f) << "the veil is not down";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensWindowTest,
                         ::testing::Values(WindowCase{"Portrait", 720, 1280},
                                           WindowCase{"Landscape", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace UiTest
