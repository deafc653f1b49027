// The panel in reference pixels of a 1080x1920 canvas: four lines of text above the graph of recent frames.
#include "engine/platform/PerformanceMonitor.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/FrameMetrics.h"
#include "engine/platform/FrameTimeGraph.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Norix {

namespace {

// The height is shared out from the bottom up: 20 of padding, 80 of graph, 20 between graph and
// text, 160 of text and 20 above it make 300. Changing one of these constants changes what is left
// for the text, which has 40 per line at font size 32.
constexpr Vec2 kPanelSize{600.0f, 300.0f};
constexpr float kMargin = 24.0f;
constexpr float kPadding = 20.0f;
constexpr float kGraphHeight = 80.0f;
constexpr float kFontSize = 32.0f;
constexpr Color kPanelColor{0.0f, 0.0f, 0.0f, 0.65f};
constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
// Anchors count y upwards from the parent's bottom edge, so an offset down from a top anchor has a
// negative y.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kBottomLeft{0.0f, 0.0f};

double Milliseconds(double seconds) {
    return seconds * 1000.0;
}

}  // namespace

void PerformanceMonitor::Awake() {
    Build();
}

// A negative time marks the text as stale, so the call to Update refreshes it whatever the clock
// says.
void PerformanceMonitor::OnEnable() {
    refreshedAt_ = -1.0;
    Update();
}

// The text changes at most once per kRefreshSeconds so that it stays readable, while the graph
// takes new frames on every call. With a refresh at 10.00 s, the next comes in the first update at
// or after 10.25 s.
void PerformanceMonitor::Update() {
    const double now = Time::RealtimeSinceStartup();
    if (refreshedAt_ < 0.0 || now - refreshedAt_ >= kRefreshSeconds) {
        refreshedAt_ = now;
        Refresh();
    }
    GetSceneObject().GetEngine().GetSubsystem<FrameMetrics>().RecentFrameSeconds(FrameTimeGraph::kBars,
                                                                                 recent_);
    if (FrameTimeGraph* graph = graph_.Get())
        graph->SetFrames(recent_);
}

// One point serves as both anchors and the pivot, so `size` is the rectangle's own size and
// `position` is the distance between that corner of the parent and the same corner of the child.
RectTransform& PerformanceMonitor::AddRect(const char* name, Transform& parent, Vec2 anchor, Vec2 position,
                                           Vec2 size) {
    auto* rect = GetSceneObject().GetEngine().CreateObject(name, &parent).AddComponent<RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

void PerformanceMonitor::Build() {
    SceneObject& root = GetSceneObject();
    // A RectTransform or Canvas already on the object is kept, so only what is missing gets added.
    // The sorting order is set in either case.
    if (!root.GetComponent<RectTransform>())
        root.AddComponent<RectTransform>();
    auto* canvas = root.GetComponent<Canvas>() ? root.GetComponent<Canvas>() : root.AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);

    RectTransform& panel =
        AddRect("Panel", root.GetTransform(), kTopLeft, Vec2(kMargin, -kMargin), kPanelSize);
    auto* background = panel.GetSceneObject().AddComponent<Image>();
    background->SetColor(kPanelColor);
    // The panel lets pointers through to whatever lies under it.
    background->SetRaycastTarget(false);

    // That is 600 - 40 = 560 wide and 300 - 80 - 60 = 160 high.
    const Vec2 textSize(kPanelSize.x - 2.0f * kPadding, kPanelSize.y - kGraphHeight - 3.0f * kPadding);
    RectTransform& text =
        AddRect("Text", panel.GetTransform(), kTopLeft, Vec2(kPadding, -kPadding), textSize);
    auto* label = text.GetSceneObject().AddComponent<TextLabel>();
    label->SetFontSize(kFontSize);
    label->SetWordWrap(false);
    label->SetColor(kTextColor);
    label_ = label;

    RectTransform& graph = AddRect("Graph", panel.GetTransform(), kBottomLeft, Vec2(kPadding),
                                   Vec2(kPanelSize.x - 2.0f * kPadding, kGraphHeight));
    graph_ = graph.GetSceneObject().AddComponent<FrameTimeGraph>();
}

// Output longer than the buffer is cut at 255 characters and still terminated. The string is kept
// in text_ even when the label is gone, so Text() does not depend on the label.
void PerformanceMonitor::Refresh() {
    const FrameMetricsSummary m = GetSceneObject().GetEngine().GetSubsystem<FrameMetrics>().Summarise();
    char text[256];
    std::snprintf(text, sizeof text,
                  "%.0f fps   frame %.1f ms, worst %.1f ms\n"
                  "simulation %.2f ms   render %.2f ms\n"
                  "draw calls %zu scene, %zu UI\n"
                  "heap %.1f MiB",
                  m.framesPerSecond, Milliseconds(m.medianFrameSeconds), Milliseconds(m.worstFrameSeconds),
                  Milliseconds(m.simulationSeconds), Milliseconds(m.renderingSeconds), m.drawCalls,
                  m.uiDrawCalls, static_cast<double>(m.heapBytes) / (1024.0 * 1024.0));
    text_ = text;
    if (TextLabel* label = label_.Get())
        label->SetText(text_);
}

// Empty once the graph component no longer exists, or before Build has made it.
std::vector<float> PerformanceMonitor::GraphFill() const {
    const FrameTimeGraph* graph = graph_.Get();
    return graph ? graph->Fill() : std::vector<float>();
}

}  // namespace Norix
