// The window's opening size: a phone's shape scaled to fit the desktop, never scaled up, or exactly as asked.
#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlWindow.h"

namespace {

using Norix::Vec2;
using Norix::WindowOptions;

TEST(SdlWindowSize, FitsThePhoneShapeToTheDesktop) {
    struct Case {
        const char* name;
        int width, height;
        bool landscape;
        Vec2 desktop, expected;
    };
    // A default phone shape of 720x1280 (1280x720 in landscape) shrinks until it fits 90% of the
    // desktop on both axes, with fractions dropped: a 1050 high desktop allows 945, and 945 * 720
    // / 1280 = 531.56 gives 531. On the narrow one the width decides, as 600 * 0.9 = 540 gives
    // 960.
    const Case cases[] = {
        {"portrait on a full-HD desktop", 0, 0, false, Vec2(1920, 1050), Vec2(531, 945)},
        {"portrait on a 4K desktop is not enlarged", 0, 0, false, Vec2(3840, 2100), Vec2(720, 1280)},
        {"landscape on a small desktop", 0, 0, true, Vec2(1280, 1024), Vec2(1152, 648)},
        {"portrait on a narrow desktop", 0, 0, false, Vec2(600, 2000), Vec2(540, 960)},
        {"an exact size is kept", 360, 640, true, Vec2(300, 300), Vec2(360, 640)},
        {"only a width is not an exact size", 500, 0, false, Vec2(3840, 2100), Vec2(720, 1280)},
    };
    for (const Case& c : cases) {
        // Fresh options for each row, so no size or orientation carries over.
        WindowOptions options;
        options.width = c.width;
        options.height = c.height;
        options.landscape = c.landscape;
        EXPECT_EQ(Norix::SdlWindow::ChooseSize(options, c.desktop), c.expected) << c.name;
    }
}

}  // namespace
