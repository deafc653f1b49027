// One X server per test binary, started with the first window and stopped when the binary exits.
#include "tests/support/WindowShots.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/XvfbServer.h"

namespace NorixTest {

namespace {
// Opens a test's window on a shared virtual X server and reads colours from its captured frames.
// The server is a function-local static, so the first Open starts it and later windows reuse it.
// Open must succeed before Capture, which fills the picture that At samples.
XvfbServer& Server() {
    static XvfbServer server(1400, 1400);
    return server;
}
}  // namespace

bool WindowShots::Open(Norix::Engine& engine, int width, int height, std::string& why) {
    XvfbServer& server = Server();
    if (!server.Started()) {
        why = "no X server can be started here: " + server.Failure();
        return false;
    }
    // Must come before the front end opens, so that SDL finds the display in the environment.
    server.UseForSdlWindows();
    Norix::WindowOptions options;
    options.width = width;
    options.height = height;
    options.multisamples = 0;
    frontEnd_ = Norix::DesktopFrontEnd::Open(engine, options, &why);
    return frontEnd_ != nullptr;
}

void WindowShots::Capture(const std::string& name, int frames) {
    // Starts at 1 because the captured frame counts too: 4 frames are 3 plain ones and the
    // captured one.
    for (int i = 1; i < frames; ++i)
        frontEnd_->Frame();
    frontEnd_->CaptureNextFrame(picture_);
    frontEnd_->Frame();
    if (const char* folder = std::getenv("NORIX_SCREENSHOTS")) {
        const auto path = std::filesystem::path(folder) / (name + ".png");
        EXPECT_TRUE(Norix::PngCodec::WriteFile(picture_, path.string()));
    }
}

Norix::Color WindowShots::At(const Norix::Component& component, float fx, float fy) const {
    const auto corners = component.GetSceneObject().GetComponent<Norix::RectTransform>()->GetWorldCorners();
    const Norix::Vec2 point = corners[0] + (corners[2] - corners[0]) * Norix::Vec2(fx, fy);
    // Rect points count y upwards and picture rows run the other way: in a picture 600 high, y 0
    // reads row 599.
    return picture_.GetPixel(static_cast<int>(point.x), picture_.Height() - 1 - static_cast<int>(point.y));
}

}  // namespace NorixTest
