// The desktop front end in a window on a virtual X server, driven end to end: the drawn picture agrees with
// the camera's screen points, a mouse drag and the arrow keys (sent by xdotool through X) move the on-screen
// joystick, Esc, focus loss and a pause the game asks for pause the application, closing quits it.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ApplicationInfo.h"
#include "engine/platform/PauseRequest.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/platform/sdl/WindowTest.h"
#include "tests/support/ChildProcess.h"

namespace {

using Norix::Color;
using Norix::Vec2;
using Norix::Vec3;
using NorixTest::ChildProcess;

// Counts the frames it updates in, notes the F3 key, and records the application's pause and quit.
class LifecycleProbe final : public Norix::Component {
public:
    int updates = 0;
    bool sawF3 = false;
    std::vector<std::string> events;
    void Update() override {
        ++updates;
        // Latched, because the test looks only after several more frames, when the key press
        // itself is over.
        sawF3 = sawF3 || Norix::Input::Current().GetKeyDown(Norix::Key::F3);
    }
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
};

class DesktopFrontEndTest : public NorixTest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it opens a window.
        if (IsSkipped())
            return;
        Norix::WindowOptions options;
        options.width = 360;
        options.height = 640;
        OpenWindow(options);
        probe_ = CreateObject("probe").AddComponent<LifecycleProbe>();
    }

    // Runs `frames` frames, or fewer if the window closes.
    void Frames(int frames) {
        // The work is in the condition: Frame runs one frame and returns false once the
        // application has quit.
        for (int i = 0; i < frames && frontEnd_->Frame(); ++i) {
        }
    }
    // Sends input through the X server, then lets the front end take it in.
    void Xdotool(std::vector<std::string> arguments) {
        if (!ChildProcess::Available("xdotool"))
            GTEST_FAIL() << "xdotool is missing (tools/deps.sh installs it)";
        // ChildProcess::Run takes the program's name as the first argument.
        arguments.insert(arguments.begin(), "xdotool");
        const auto result = ChildProcess::Run(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        // Input arrives through the X server some time after xdotool ends. Six frames let it
        // arrive and take effect, so tests can check right after this call; they also mean that
        // the updates counter moves on during it.
        Frames(6);
    }
    // The X server's id for the window, which xdotool needs. SDL events carry SDL's own id
    // instead, from Window().Id().
    std::string WindowId() const { return std::to_string(frontEnd_->Window().NativeId()); }

    Norix::Joystick& MakeJoystick() {
        auto& root = CreateObject("Canvas");
        root.AddComponent<Norix::RectTransform>();
        root.AddComponent<Norix::Canvas>();
        auto& area = CreateObject("Joystick", &root.GetTransform());
        auto* areaRect = area.AddComponent<Norix::RectTransform>();
        // Anchors from 0 to 1 with no extra size stretch the area over the whole canvas, so a
        // press anywhere in the window reaches the joystick.
        areaRect->SetAnchorMin(Vec2(0.0f));
        areaRect->SetAnchorMax(Vec2(1.0f));
        areaRect->SetSizeDelta(Vec2(0.0f));
        auto& base = CreateObject("Background", &area.GetTransform());
        auto* baseRect = base.AddComponent<Norix::RectTransform>();
        baseRect->SetSizeDelta(Vec2(240.0f));
        base.AddComponent<Norix::Image>();
        auto* joystick = area.AddComponent<Norix::Joystick>();
        joystick->SetBackground(baseRect);
        // Floating puts the joystick's centre where the press lands, which is why a press off the
        // window's centre still starts with a zero direction.
        joystick->SetMode(Norix::Joystick::Mode::Floating);
        joystick->SetHandleRange(100.0f);  // reference pixels: a third of that on a 360-pixel-wide window
        return *joystick;
    }

    static void ExpectDirection(const Norix::Joystick& joystick, Vec2 expected, const char* what) {
        EXPECT_NEAR(joystick.Direction().x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(joystick.Direction().y, expected.y, 1e-3f) << what;
    }

    LifecycleProbe* probe_ = nullptr;
};

TEST_F(DesktopFrontEndTest, PictureAgreesWithTheCamerasScreenPoints) {
    auto& eye = CreateObject("camera");
    eye.GetTransform().SetPosition(Vec3(0, 5, -10));
    eye.GetTransform().LookAt(Vec3(0.0f));
    auto* camera = eye.AddComponent<Norix::Camera>();
    camera->backgroundColor = Color{0.2f, 0.4f, 0.8f, 1.0f};
    CreateObject("sun").AddComponent<Norix::Light>()->GetTransform().SetEulerAngles(Vec3(50, 20, 0));
    Norix::Material grass("grass", Color{0.2f, 0.7f, 0.2f, 1.0f});
    Norix::Material blue("blue", Color{0.1f, 0.2f, 0.9f, 1.0f});
    Norix::Material yellow("yellow", Color{0.9f, 0.8f, 0.1f, 1.0f});
    Place(Norix::PrimitiveType::Plane, grass, Vec3(0.0f), Vec3(40.0f, 1.0f, 40.0f));
    Place(Norix::PrimitiveType::Box, blue, Vec3(2.5f, 0.75f, 1.0f), Vec3(1.5f));
    Place(Norix::PrimitiveType::Cylinder, yellow, Vec3(-2.5f, 1.0f, 0.0f), Vec3(1.5f, 2.0f, 1.5f));

    Norix::Texture image;
    Frames(2);
    // This only asks for the picture; image is filled during the next Frame, so its size can be
    // checked only after that.
    frontEnd_->CaptureNextFrame(image);
    Frames(1);
    ASSERT_EQ(image.Width(), 360);
    ASSERT_EQ(image.Height(), 640);
    // Screen points count rows from the bottom, the picture from the top.
    const auto pixelAt = [&](Vec3 world) {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        return image.GetPixel(static_cast<int>(screen.x), image.Height() - 1 - static_cast<int>(screen.y));
    };
    // The point lies on the face turned to the camera: the box is centred at z 1 and 1.5 deep, so
    // its front is at 1 - 0.75 = 0.25. The cylinder's front is at -0.75 in the same way.
    const Color boxFront = pixelAt(Vec3(2.5f, 0.75f, 0.25f));
    // Channels are compared with each other and not with the material's colour, because lighting
    // changes how bright a surface is but leaves its hue recognisable.
    EXPECT_GT(boxFront.b, 2.0f * boxFront.r) << "the blue box where it stands";
    const Color cylinder = pixelAt(Vec3(-2.5f, 1.0f, -0.75f));
    EXPECT_GT(cylinder.r, 2.0f * cylinder.b) << "the yellow cylinder";
    EXPECT_GT(cylinder.g, 2.0f * cylinder.b);
    const Color ground = pixelAt(Vec3(0.0f, 0.0f, -4.0f));
    EXPECT_GT(ground.g, 2.0f * ground.r) << "the ground in front";
    // Above the horizon only the clear colour shows, unlit.
    const Color sky = image.GetPixel(180, 2);
    EXPECT_NEAR(sky.r, 0.2f, 0.01f);
    EXPECT_NEAR(sky.g, 0.4f, 0.01f);
    EXPECT_NEAR(sky.b, 0.8f, 0.01f);
    // One draw call for each of the three placed objects; clearing to the background colour adds
    // none.
    EXPECT_EQ(frontEnd_->LastFrame().sceneDrawCalls, 3u);
}

TEST_F(DesktopFrontEndTest, MouseDragMovesTheFloatingJoystick) {
    Norix::Joystick& joystick = MakeJoystick();
    std::vector<Vec2> drags;
    joystick.DragCallback.Add([&](Vec2 direction) { drags.push_back(direction); });
    Frames(2);
    const std::string window = WindowId();
    // xdotool counts window pixels from the top left. Moving and pressing in one run makes the
    // press land at this point.
    Xdotool({"mousemove", "--window", window, "180", "400", "mousedown", "1"});
    EXPECT_TRUE(joystick.IsHeld());
    ExpectDirection(joystick, Vec2(0.0f), "pressed, not yet moved");
    // 100 window pixels are 300 reference pixels, three times the handle's range, so the direction
    // is held at length 1.
    Xdotool({"mousemove", "--window", window, "280", "400"});
    ExpectDirection(joystick, Vec2(1.0f, 0.0f), "dragged right, beyond the handle's range");
    // Directions are measured from the press at (180, 400), not from the last position: 0 across
    // and 11 pixels up, which is 33 of the 100 reference pixels, or 0.33.
    Xdotool({"mousemove", "--window", window, "180", "389"});
    ExpectDirection(joystick, Vec2(0.0f, 11.0f * 3.0f / 100.0f), "11 pixels up: y grows upwards");
    Xdotool({"mouseup", "1"});
    EXPECT_FALSE(joystick.IsHeld());
    ExpectDirection(joystick, Vec2(0.0f), "released");
    // A lower bound, since how many drags are reported depends on how the pointer events fall into
    // frames.
    EXPECT_GE(drags.size(), 3u);
}

TEST_F(DesktopFrontEndTest, ArrowKeysAndWasdSteerTheJoystick) {
    Norix::Joystick& joystick = MakeJoystick();
    Frames(2);
    Xdotool({"mousemove", "--window", WindowId(), "180", "320"});  // keys go to the window under the pointer
    struct Case {
        const char* key;
        Vec2 direction;
    };
    // Between them the four cases cover each direction once, two by arrow keys and two by letters.
    const Case cases[] = {{"Up", Vec2(0, 1)}, {"Left", Vec2(-1, 0)}, {"d", Vec2(1, 0)}, {"s", Vec2(0, -1)}};
    for (const Case& c : cases) {
        Xdotool({"keydown", c.key});
        ExpectDirection(joystick, c.direction, c.key);
        // Released before the next case, or two held keys would combine into one direction.
        Xdotool({"keyup", c.key});
        ExpectDirection(joystick, Vec2(0.0f), c.key);
    }
}

TEST_F(DesktopFrontEndTest, EscapePausesAndResumes) {
    // A white background gives the dimming a known start: 1.0 has to come out near 0.5.
    CreateObject("camera").AddComponent<Norix::Camera>()->backgroundColor = Color{1, 1, 1, 1};
    Frames(3);
    Xdotool({"mousemove", "--window", WindowId(), "180", "320"});
    EXPECT_GT(probe_->updates, 0);
    Xdotool({"key", "Escape"});
    EXPECT_TRUE(frontEnd_->IsPaused());
    // Taken after the pause has begun, as some of the frames run by Xdotool may still have updated
    // before it.
    const int paused = probe_->updates;
    Norix::Texture image;
    // The first of the five paused frames fills the picture, so it shows the pause screen.
    frontEnd_->CaptureNextFrame(image);
    Frames(5);
    EXPECT_EQ(probe_->updates, paused) << "nothing updates while paused";
    EXPECT_NEAR(image.GetPixel(5, 5).r, 0.5f, 0.02f) << "the pause screen dims the picture";
    Xdotool({"key", "Escape"});
    EXPECT_FALSE(frontEnd_->IsPaused());
    // The frames that Xdotool runs after the key are enough for updates to move again.
    EXPECT_GT(probe_->updates, paused);
    EXPECT_EQ(probe_->events, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(DesktopFrontEndTest, APauseTheGameAsksForPausesAsEscDoesAndAClickResumes) {
    Frames(3);
    Xdotool({"mousemove", "--window", WindowId(), "180", "320"});
    // Request does not pause at once; the front end acts on it in its own Frame.
    GetEngine().GetSubsystem<Norix::PauseRequest>().Request();
    Frames(1);
    EXPECT_TRUE(frontEnd_->IsPaused()) << "after the frame that asked";
    const int paused = probe_->updates;
    Frames(5);
    EXPECT_EQ(probe_->updates, paused);
    Xdotool({"click", "1"});
    EXPECT_FALSE(frontEnd_->IsPaused());
    EXPECT_EQ(GetEngine().GetSubsystem<Norix::Input>().TouchCount(), 0) << "the resuming tap reaches no UI";
    EXPECT_EQ(probe_->events, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(DesktopFrontEndTest, FocusLossPausesAndReleasesHeldInput) {
    Norix::Joystick& joystick = MakeJoystick();
    Frames(2);
    // There is no keyup, so the X server holds Up down through the whole change of focus.
    Xdotool({"mousemove", "--window", WindowId(), "180", "320", "keydown", "Up"});
    ExpectDirection(joystick, Vec2(0, 1), "Up held");
    const auto sendFocus = [&](Uint8 change) {
        // The focus change is put straight into SDL's queue, with no other window needed to take
        // the focus. SDL_PushEvent copies the event, so a local one will do.
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = frontEnd_->Window().Id();
        event.window.event = change;
        SDL_PushEvent(&event);
        Frames(3);
    };
    sendFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(frontEnd_->IsPaused());
    sendFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(frontEnd_->IsPaused());
    // Up is still down on the X server, so the zero direction can only come from the front end
    // dropping held keys.
    ExpectDirection(joystick, Vec2(0.0f), "keys held when focus went are released");
    // Lets go of the key on the X server too, which outlives this test and would keep it pressed.
    Xdotool({"keyup", "Up"});
    EXPECT_EQ(probe_->events, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(DesktopFrontEndTest, F11TogglesFullscreen) {
    Frames(2);
    Xdotool({"mousemove", "--window", WindowId(), "180", "320", "key", "F11"});
    EXPECT_TRUE(frontEnd_->Window().IsFullscreen());
    auto& screen = GetEngine().GetSubsystem<Norix::Screen>();
    // Fullscreen takes on the display's size, so the virtual X server has to run at 1024x768 for
    // this test.
    EXPECT_EQ(screen.Width(), 1024);
    EXPECT_EQ(screen.Height(), 768);
    Xdotool({"key", "F11"});
    EXPECT_FALSE(frontEnd_->Window().IsFullscreen());
    EXPECT_EQ(screen.Width(), 360);
    EXPECT_EQ(screen.Height(), 640);
}

TEST_F(DesktopFrontEndTest, ClosingTheWindowQuitsOnce) {
    Frames(2);
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    // Quitting is reached three times, by two frames and by the explicit Quit, yet the game may
    // hear of it only once.
    EXPECT_FALSE(frontEnd_->Frame());
    EXPECT_FALSE(frontEnd_->Frame());
    frontEnd_->Quit();
    EXPECT_EQ(probe_->events, (std::vector<std::string>{"quit"}));
}

TEST_F(DesktopFrontEndTest, AQuitSignalQuitsOnceAtTheNextFrame) {
    Frames(2);
    // raise returns after the signal has been handled, so the next Frame already knows of it. The
    // front end must have its handler in place by now, or SIGTERM would end the test program
    // itself.
    std::raise(SIGTERM);
    EXPECT_FALSE(frontEnd_->Frame());
    // Having already quit, Run returns at once with the shell's convention for a signal: 128 + 15
    // = 143.
    EXPECT_EQ(frontEnd_->Run(), 128 + SIGTERM);
    EXPECT_EQ(probe_->events, (std::vector<std::string>{"quit"}));
}

TEST_F(DesktopFrontEndTest, TheWindowIsNamedAfterTheProductAndTakesF3) {
    EXPECT_EQ(std::string(SDL_GetWindowTitle(frontEnd_->Window().Handle())),
              Norix::ApplicationInfo::ProductName());
    Frames(2);
    Xdotool({"mousemove", "--window", WindowId(), "180", "320", "key", "F3"});
    EXPECT_TRUE(probe_->sawF3);
}

}  // namespace
