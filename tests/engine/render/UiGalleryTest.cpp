// The UI gallery (data/samples/ui_gallery.json), a HUD-like canvas built only from data, on a phone, a tall
// phone and a landscape screen: every sprite and text is found, rows and columns lay themselves out inside
// their panels without overlapping, everything stays on screen, and the frame draws from one sprite page and
// the bold font's atlas.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/render/InstalledFonts.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::Vec2;

// Loads one canvas from data at several screen sizes and checks the result at three stages: the
// placed rects, the UI draw list and the finished frame's batches. SetUp registers the types, sets
// the screen size, loads the scene and steps two frames, so each test starts from a canvas that
// has been through the engine's update. Box, Inside and Overlap do the geometry for all the
// checks, and Placed picks the children that a layout group is responsible for.
constexpr const char* kGallery = "samples/ui_gallery.json";
// Slack for float rounding, in the units of the world corners. Inside lets a box stick out by this
// much, and Overlap ignores an overlap no deeper than this.
constexpr float kTolerance = 0.01f;

struct Box {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
};

Box BoxOf(const Norix::RectTransform& rect) {
    // Corners 0 and 2 are opposite ones, bottom-left and top-right. They describe the whole rect
    // as long as it is not rotated.
    const auto corners = rect.GetWorldCorners();
    return {corners[0], corners[2]};
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.min.x >= outer.min.x - kTolerance && inner.min.y >= outer.min.y - kTolerance &&
           inner.max.x <= outer.max.x + kTolerance && inner.max.y <= outer.max.y + kTolerance;
}

bool Overlap(const Box& a, const Box& b) {
    // Boxes overlap only if they do so on both axes. Neighbours that share an edge at x 100 do
    // not: 100 < 100 - 0.01 is false.
    return a.min.x < b.max.x - kTolerance && b.min.x < a.max.x - kTolerance && a.min.y < b.max.y - kTolerance &&
           b.min.y < a.max.y - kTolerance;
}

class UiGalleryTest : public NorixTest::EngineFixture, public ::testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene file's objects are made from registered types, so registration comes before
        // the load.
        Norix::RegisterSceneTypes();
        Norix::RegisterRenderTypes();
        Norix::RegisterUiTypes();
        // Set before the load, so that the canvas is laid out for this screen from its first
        // frame.
        GetEngine().GetSubsystem<Norix::Screen>().SetSize(static_cast<int>(GetParam().x),
                                                          static_cast<int>(GetParam().y));
        ASSERT_TRUE(GetEngine().GetSubsystem<Norix::SceneManager>().LoadSceneFile(kGallery));
        StepFrames(2);
    }

    // The rects a layout group placed: the active children it does not ignore.
    static std::vector<const Norix::RectTransform*> Placed(const Norix::LayoutGroup& group) {
        std::vector<const Norix::RectTransform*> placed;
        for (const Norix::Transform* child : group.GetTransform().Children()) {
            const auto* rect = child->GetSceneObject().GetComponent<Norix::RectTransform>();
            // The null check comes first because IsIgnored is given the dereferenced rect; a child
            // without a RectTransform is skipped.
            if (rect && child->GetSceneObject().ActiveInHierarchy() && !Norix::LayoutUtility::IsIgnored(*rect))
                placed.push_back(rect);
        }
        return placed;
    }
};

TEST_P(UiGalleryTest, LoadsWithEverySpriteAndNoComplaint) {
    Norix::FrameBuilder frames;
    frames.SetFont(NorixTest::RegularFont(), Norix::FontStyle::Regular);
    frames.SetFont(NorixTest::BoldFont(), Norix::FontStyle::Bold);
    Norix::RenderFrame frame;
    // Building the frame is what resolves sprites and fonts, so the logs are read after it.
    frames.Build(GetEngine(), frame);
    // The streamed [0] is evaluated only when the expectation fails, and then the list has at
    // least one entry.
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty()) << Logs().Messages(Norix::LogLevel::Warning)[0];
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Error).empty());

    // A set, because several batches may share a texture; what counts is how many different ones
    // the frame binds.
    std::set<const Norix::Texture*> textures;
    for (const Norix::UiBatch& batch : frame.uiGeometry.batches)
        textures.insert(batch.texture);
    EXPECT_EQ(textures.size(), 2u) << "one sprite page and the bold font (all the gallery's text is bold)";
    EXPECT_FALSE(textures.contains(&Norix::Texture::White())) << "no sprite is missing";
}

TEST_P(UiGalleryTest, RowsAndColumnsStayInsideTheirGroupsWithoutOverlapping) {
    std::vector<Norix::LayoutGroup*> groups = GetEngine().FindComponents<Norix::LayoutGroup>();
    // A minimum, so the loop cannot pass by finding no groups.
    ASSERT_GE(groups.size(), 10u);
    for (const Norix::LayoutGroup* group : groups) {
        const auto* own = group->GetSceneObject().GetComponent<Norix::RectTransform>();
        ASSERT_NE(own, nullptr);
        const Box outer = BoxOf(*own);
        const std::vector<const Norix::RectTransform*> children = Placed(*group);
        for (std::size_t a = 0; a < children.size(); ++a) {
            EXPECT_TRUE(Inside(BoxOf(*children[a]), outer))
                << children[a]->GetSceneObject().Name() << " in " << group->GetSceneObject().Name();
            // Starting at a + 1 compares each pair once and never a rect with itself.
            for (std::size_t b = a + 1; b < children.size(); ++b) {
                EXPECT_FALSE(Overlap(BoxOf(*children[a]), BoxOf(*children[b])))
                    << children[a]->GetSceneObject().Name() << " and " << children[b]->GetSceneObject().Name()
                    << " in " << group->GetSceneObject().Name();
            }
        }
    }
}

TEST_P(UiGalleryTest, EverythingDrawnIsOnScreen) {
    // Takes the list straight from the UI system, so this test needs no fonts and no FrameBuilder.
    Norix::UiDrawList list;
    GetEngine().GetSubsystem<Norix::UiSystem>().BuildDrawList(list);
    const Box screen{Vec2(0.0f), GetParam()};
    ASSERT_GT(list.primitives.size(), 50u);
    for (const Norix::UiPrimitive& primitive : list.primitives) {
        if (const auto* quad = std::get_if<Norix::UiQuad>(&primitive)) {
            if (quad->sprite == "ui/rays")
                continue;  // the glow is meant to spill over the edges
            // Each corner is passed as a box of no size, so a rotated quad is checked at its true
            // corners.
            for (const Vec2 corner : quad->corners)
                EXPECT_TRUE(Inside({corner, corner}, screen)) << quad->sprite;
        } else {
            const auto& text = std::get<Norix::UiText>(primitive);
            // Tests the text's anchor position only; the width of the string is not measured here.
            EXPECT_TRUE(Inside({text.position, text.position}, screen)) << text.text;
        }
    }
}

TEST_P(UiGalleryTest, TheSlotsShareTheRowAndThePanelFitsItsContent) {
    // Both groups are found by their object names in the gallery file. After a rename there, slots
    // stays empty or panel stays null, and the ASSERT lines below stop the test.
    std::vector<const Norix::RectTransform*> slots;
    const Norix::VerticalLayoutGroup* panel = nullptr;
    for (const Norix::LayoutGroup* group : GetEngine().FindComponents<Norix::LayoutGroup>()) {
        if (group->GetSceneObject().Name() == "Slots")
            slots = Placed(*group);
        // The cast gives null if the panel's group is not a vertical one.
        if (group->GetSceneObject().Name() == "Panel")
            panel = dynamic_cast<const Norix::VerticalLayoutGroup*>(group);
    }
    ASSERT_EQ(slots.size(), 3u);
    for (const Norix::RectTransform* slot : slots)
        EXPECT_NEAR(slot->Size().x, slots[0]->Size().x, kTolerance);
    // Slots follow each other from left to right with a gap between them; only the first pair is
    // compared.
    EXPECT_LT(BoxOf(*slots[0]).max.x, BoxOf(*slots[1]).min.x);
    ASSERT_NE(panel, nullptr);
    const auto* panelRect = panel->GetSceneObject().GetComponent<Norix::RectTransform>();
    // Axis 1 is the vertical one: the panel is exactly as tall as its layout group prefers, with
    // no spare room and nothing cut off.
    EXPECT_NEAR(panelRect->Size().y, panel->Sizes(1).preferred, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiGalleryTest, ::testing::Values(Vec2(720, 1280), Vec2(1080, 2400), Vec2(1280, 720)),
                         [](const ::testing::TestParamInfo<Vec2>& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so the floats are cut to whole numbers, as in 720x1280.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
