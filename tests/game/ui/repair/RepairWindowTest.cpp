// The repair screen in a real window (SDL, OpenGL ES through Mesa) on a virtual X server, upright and
// turned: the slots show their buy, not-enough and highest-level buttons in their colours, the selected tab
// stands out, a purchase tapped as a finger would turns the next level's bar green, and the tutorial's
// narrowing greys the rest. With NORIX_SCREENSHOTS set to a folder, the frames are written there as PNGs.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/repair/RepairScreen.h"
#include "tests/game/ui/repair/RepairFixture.h"
#include "tests/support/WindowShots.h"

namespace RepairTest {
namespace {

using Norix::Color;
using Tractor::UpgradeModel;

// Draws the screen in a real window and judges it by colours sampled from the rendered picture,
// alongside the state the fixture reads. The window's own frames drive the slide and the taps, in
// place of the fixture's stepping. Colour checks follow a Capture, and the classifiers Green,
// Grey, Gold and Orange accept ranges, so small differences in rendering do not matter. The test
// is one sequence: later checks depend on the coins and levels that the purchase left.
struct WindowCase {
    const char* name;
    int width, height;
};

// GoogleTest finds this function through the type's namespace and prints the case by name; without
// it, a failure would show the raw bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class RepairWindowTest : public RepairFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        RepairFixture::SetUp();
        Norix::RegisterRenderTypes();
        std::string why;
        // Where no window can be opened the test is skipped with the reason, and its body does not
        // run. TearDown still does, so Close is also called for a window that did not open.
        if (!window.Open(GetEngine(), GetParam().width, GetParam().height, why))
            GTEST_SKIP() << why;
        CreateObject("Camera").AddComponent<Norix::Camera>()->backgroundColor = Color{0.5f, 0.8f, 1.0f, 1.0f};
    }
    void TearDown() override {
        // The window was opened on the engine, so it is closed before the engine is taken down.
        window.Close();
        RepairFixture::TearDown();
    }

    // The screen opened on the window's frames, once it has slid into place.
    void OpenInWindow() {
        // OpenScreen is not used here because it steps the fixture's time; these frames come from
        // the window's front end.
        MakeScreen();
        screen->Init(hub);
        for (int frame = 0; frame < 45; ++frame)
            window.FrontEnd().Frame();
    }
    void TapInWindow(const Norix::Component& onObject) {
        // Unlike the fixture's Tap, this does not update the layout, so it relies on frames
        // already drawn. Press and release carry the same pointer number and the same point.
        const Norix::Vec2 at = onObject.GetSceneObject().GetComponent<Norix::RectTransform>()->WorldCenter();
        GetEngine().GetSubsystem<Norix::Input>().QueuePointerDown(7, at);
        window.FrontEnd().Frame();
        GetEngine().GetSubsystem<Norix::Input>().QueuePointerUp(7, at);
        window.FrontEnd().Frame();
    }
    // The size's name is part of the file name, as in "repair_open_Portrait", so the two runs do
    // not overwrite each other.
    void Capture(const std::string& what) { window.Capture("repair_" + what + "_" + GetParam().name); }
    Color At(const Norix::Component& component, float fx, float fy) const {
        return window.At(component, fx, fy);
    }

    // Green is judged against the other channels, not by brightness: (0.4, 0.7, 0.3) passes since
    // 0.7 exceeds 0.56 and 0.6, while white fails.
    static bool Green(const Color& c) { return c.g > 1.4f * c.r && c.g > 2.0f * c.b; }
    static bool Grey(const Color& c) {
        // The limits on red keep white and black out, whose channels are just as equal as a
        // grey's.
        return std::abs(c.r - c.g) < 0.12f && std::abs(c.g - c.b) < 0.15f && c.r > 0.35f && c.r < 0.85f;
    }
    static bool Gold(const Color& c) { return c.r > 0.8f && c.g > 0.55f && c.b < 0.4f; }
    // Orange and gold overlap: (0.9, 0.7, 0.2) passes both. The upper limit on green is what sets
    // orange apart from a bright yellow.
    static bool Orange(const Color& c) { return c.r > 0.8f && c.g > 0.45f && c.g < 0.8f && c.b < 0.3f; }

    NorixTest::WindowShots window;
};

TEST_P(RepairWindowTest, TheShopShowsWhatTheCoinsBuyAndAPurchaseFillsTheNextBar) {
    model->SetFromUI(UpgradeModel::SawTooth, 2, 1.08f);
    model->SetFromUI(UpgradeModel::SawRing, 1, 1.12f);
    model->SetFromUI(UpgradeModel::SawSize, 5, 1.1f);  // at its top
    // The sum lies between two prices: it covers the 350 of the first slot and not the 500 of the
    // second, so both kinds of button appear at once.
    SetCoins(420);
    OpenInWindow();
    Capture("open");
    ASSERT_EQ(window.Picture().Width(), GetParam().width);
    const auto slots = Slots();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(Shown(*slots[0]), "buy 350");
    EXPECT_EQ(Shown(*slots[1]), "short 500");
    EXPECT_EQ(Shown(*slots[2]), "max");
    EXPECT_TRUE(Green(At(*slots[0]->purchaseUpgradeButton, 0.08f, 0.5f))) << "TOOTH can be bought";
    EXPECT_TRUE(Grey(At(*slots[1]->notEnoughUpgradeButton, 0.08f, 0.5f))) << "RING costs more than the coins";
    EXPECT_TRUE(Gold(At(*slots[2]->maxUpgradeButton, 0.08f, 0.5f))) << "SIZE is at its highest level";
    const auto& tabs = screen->tabsController->TabButtons();
    EXPECT_TRUE(Orange(At(*tabs[0], 0.1f, 0.6f))) << "the selected tab";
    EXPECT_FALSE(Orange(At(*tabs[1], 0.1f, 0.6f))) << "the other tab under its blackout";

    std::vector<Tractor::UI::Repair::BarImage*> bars;
    // The bars are collected once and read again after the purchase, so the same objects have to
    // stay in place and change their look.
    slots[0]->upgradeBarParent->GetSceneObject().GetComponentsInChildren(bars);
    ASSERT_EQ(bars.size(), 8u) << "TOOTH has eight levels";
    // The tooth upgrade stands at level 2, so index 2 is the bar of the level about to be bought
    // and must not be green yet.
    EXPECT_FALSE(Green(At(*bars[2], 0.5f, 0.5f)));
    TapInWindow(*slots[0]->purchaseUpgradeButton);
    Capture("bought");
    // 420 - 350 leaves 70, too little for the next level, which is why the same slot shows its
    // not-enough button below.
    EXPECT_EQ(hub->CurrentCoinsAmount(), 70);
    EXPECT_EQ(screen->coinsText->Text(), "70");
    EXPECT_TRUE(Green(At(*bars[2], 0.5f, 0.5f))) << "the third level's bar";
    EXPECT_TRUE(Grey(At(*slots[0]->notEnoughUpgradeButton, 0.08f, 0.5f))) << "the next TOOTH is out of reach";

    screen->DeactivateForTutorial();
    Capture("tutorial");
    const Tractor::UI::Repair::UpgradeButton* locked = LockedButton(*slots[1]);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(Grey(At(*locked, 0.08f, 0.5f))) << "RING greyed out with its price";
    // The same point is sampled on both cards, and the gap between 0.95 and 0.97 keeps a greyed
    // card and a white one from both passing.
    EXPECT_LT(At(*slots[1], 0.06f, 0.7f).r, 0.95f) << "on the greyed card";
    EXPECT_GT(At(*slots[0], 0.06f, 0.7f).r, 0.97f) << "TOOTH keeps its white card";
}

// The case's name becomes the suffix of the test's name, so it has to stay free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Shapes, RepairWindowTest,
                         ::testing::Values(WindowCase{"Portrait", 720, 1280},
                                           WindowCase{"Landscape", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace RepairTest
