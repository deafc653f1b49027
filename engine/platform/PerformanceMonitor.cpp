// The panel in reference pixels of a 1080x1920 canvas: four lines of text above a graph whose bars fill up to
// a frame of 1/30 s, with a line at 1/60 s. Bars are green within a 60 Hz frame, amber within a 30 Hz one,
// red beyond.
#include "engine/platform/PerformanceMonitor.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/FrameMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Norix {

namespace {

constexpr Vec2 kPanelSize{560.0f, 330.0f};
constexpr float kMargin = 24.0f;
constexpr float kPadding = 20.0f;
constexpr float kGraphHeight = 90.0f;
constexpr float kFontSize = 30.0f;
constexpr Color kPanelColor{0.0f, 0.0f, 0.0f, 0.65f};
constexpr Color kGraphColor{1.0f, 1.0f, 1.0f, 0.08f};
constexpr Color kTargetLineColor{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kGood{0.35f, 0.85f, 0.35f, 1.0f};
constexpr Color kSlow{0.95f, 0.75f, 0.2f, 1.0f};
constexpr Color kBad{0.95f, 0.3f, 0.25f, 1.0f};

Color BarColor(double seconds) {
    if (seconds <= 1.05 / 60.0)
        return kGood;
    return seconds <= 1.05 / 30.0 ? kSlow : kBad;
}

double Milliseconds(double seconds) {
    return seconds * 1000.0;
}

}  // namespace

void PerformanceMonitor::Awake() {
    Build();
}

void PerformanceMonitor::OnEnable() {
    refreshedAt_ = -1.0;
    Update();
}

void PerformanceMonitor::Update() {
    const double now = Time::RealtimeSinceStartup();
    if (refreshedAt_ < 0.0 || now - refreshedAt_ >= kRefreshSeconds) {
        refreshedAt_ = now;
        Refresh();
    }
    UpdateGraph();
}

RectTransform& PerformanceMonitor::AddRect(const char* name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax,
                                           Vec2 pivot, Vec2 position, Vec2 size) {
    auto* rect = GetSceneObject().GetEngine().CreateObject(name, &parent).AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

Image& PerformanceMonitor::AddImage(RectTransform& rect, Color color) {
    auto* image = rect.GetSceneObject().AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return *image;
}

void PerformanceMonitor::Build() {
    SceneObject& root = GetSceneObject();
    if (!root.GetComponent<RectTransform>())
        root.AddComponent<RectTransform>();
    auto* canvas = root.GetComponent<Canvas>() ? root.GetComponent<Canvas>() : root.AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);

    const Vec2 topLeft(0.0f, 1.0f);
    RectTransform& panel =
        AddRect("Panel", root.GetTransform(), topLeft, topLeft, topLeft, Vec2(kMargin, -kMargin), kPanelSize);
    AddImage(panel, kPanelColor);

    const Vec2 textSize(kPanelSize.x - 2.0f * kPadding, kPanelSize.y - kGraphHeight - 3.0f * kPadding);
    RectTransform& text = AddRect("Text", panel.GetTransform(), topLeft, topLeft, topLeft,
                                  Vec2(kPadding, -kPadding), textSize);
    auto* label = text.GetSceneObject().AddComponent<TextLabel>();
    label->SetFontSize(kFontSize);
    label->SetWordWrap(false);
    label->SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    label_ = label;

    const Vec2 bottomLeft(0.0f, 0.0f);
    RectTransform& graph = AddRect("Graph", panel.GetTransform(), bottomLeft, bottomLeft, bottomLeft,
                                   Vec2(kPadding), Vec2(kPanelSize.x - 2.0f * kPadding, kGraphHeight));
    AddImage(graph, kGraphColor);
    bars_.clear();
    for (int bar = 0; bar < kGraphBars; ++bar) {
        const float left = static_cast<float>(bar) / kGraphBars;
        const float right = static_cast<float>(bar + 1) / kGraphBars;
        RectTransform& rect = AddRect("Bar", graph.GetTransform(), Vec2(left, 0.0f), Vec2(right, 1.0f),
                                      Vec2(0.5f), Vec2(0.0f), Vec2(-2.0f, 0.0f));
        Image& image = AddImage(rect, kGood);
        image.SetFillMethod(Image::FillMethod::Vertical);
        image.SetFillAmount(0.0f);
        bars_.emplace_back(&image);
    }
    const float target = static_cast<float>((1.0 / 60.0) / kGraphSeconds);
    RectTransform& line = AddRect("Target", graph.GetTransform(), Vec2(0.0f, target), Vec2(1.0f, target),
                                  Vec2(0.5f), Vec2(0.0f), Vec2(0.0f, 2.0f));
    AddImage(line, kTargetLineColor);
}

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

void PerformanceMonitor::UpdateGraph() {
    GetSceneObject().GetEngine().GetSubsystem<FrameMetrics>().RecentFrameSeconds(bars_.size(), recent_);
    // Bars fill from the right: the newest frame is the last bar.
    const std::size_t empty = bars_.size() - recent_.size();
    for (std::size_t bar = 0; bar < bars_.size(); ++bar) {
        Image* image = bars_[bar].Get();
        if (!image)
            continue;
        const double seconds = bar < empty ? 0.0 : recent_[bar - empty];
        image->SetFillAmount(static_cast<float>(std::min(seconds / kGraphSeconds, 1.0)));
        image->SetColor(BarColor(seconds));
    }
}

std::vector<float> PerformanceMonitor::GraphFill() const {
    std::vector<float> fill;
    for (const Ref<Image>& bar : bars_)
        fill.push_back(bar ? bar->FillAmount() : 0.0f);
    return fill;
}

}  // namespace Norix
