// The panel in reference pixels of a 1080x1920 canvas, stretched across the top with a margin; the text
// wraps.
#include "engine/platform/ScreenNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Norix {

namespace {

// Lengths in canvas units; the margin lies outside the panel, the padding between its edge and the
// text.
constexpr float kMargin = 24.0f;
constexpr float kHeight = 200.0f;
constexpr float kPadding = 24.0f;
constexpr float kFontSize = 40.0f;
constexpr Color kPanelColor{0.55f, 0.08f, 0.05f, 0.9f};
constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// The engine is searched on each call and no pointer is cached here, so a notice found there is
// reused and a second panel is not built.
ScreenNotice& ScreenNotice::Of(Engine& engine) {
    if (ScreenNotice* notice = engine.FindFirstComponent<ScreenNotice>(true))
        return *notice;
    SceneObject& object = engine.CreateObject("ScreenNotice");
    engine.DontDestroyOnLoad(object);
    return *object.AddComponent<ScreenNotice>();
}

void ScreenNotice::Awake() {
    Build();
}

// Adds its components without looking for existing ones, so it expects a bare object like the one
// Of creates, and must run once.
void ScreenNotice::Build() {
    SceneObject& root = GetSceneObject();
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);

    auto* panel = GetSceneObject()
                      .GetEngine()
                      .CreateObject("Panel", &root.GetTransform())
                      .AddComponent<RectTransform>();
    // The anchors span the parent's top edge, so the width of the size delta is relative to the
    // parent: at 1080 wide, -48 gives a panel of 1032 with 24 free on each side. The height stays
    // 200, as both anchors share one y.
    panel->SetAnchorMin(Vec2(0.0f, 1.0f));
    panel->SetAnchorMax(Vec2(1.0f, 1.0f));
    panel->SetPivot(Vec2(0.5f, 1.0f));
    panel->SetSizeDelta(Vec2(-2.0f * kMargin, kHeight));
    panel->SetAnchoredPosition(Vec2(0.0f, -kMargin));
    auto* background = panel->GetSceneObject().AddComponent<Image>();
    background->SetColor(kPanelColor);
    background->SetRaycastTarget(false);

    auto* text = GetSceneObject()
                     .GetEngine()
                     .CreateObject("Text", &panel->GetTransform())
                     .AddComponent<RectTransform>();
    // Anchored to all four corners of the panel, the text area follows its size: 1032x200 less 48
    // each way is 984x152.
    text->SetAnchorMin(Vec2(0.0f));
    text->SetAnchorMax(Vec2(1.0f));
    text->SetSizeDelta(Vec2(-2.0f * kPadding));
    // Set, not left to be adopted from where the new transform stands (the panel's pivot, its top edge).
    text->SetAnchoredPosition(Vec2(0.0f));
    auto* label = text->GetSceneObject().AddComponent<TextLabel>();
    label->SetFontSize(kFontSize);
    label->SetWordWrap(true);
    label->SetAlignment(Alignment::MiddleCenter);
    label->SetColor(kTextColor);
    label_ = label;
    panel_ = &panel->GetSceneObject();
    // Only the child panel is switched off. This component's own object stays active, so Update
    // can still run to end a notice.
    panel_->SetActive(false);
}

// Each call restarts the full time: a second notice 5 s after the first ends 13 s after the first
// began, not 8.
void ScreenNotice::Show(std::string text) {
    text_ = std::move(text);
    hideAt_ = Time::RealtimeSinceStartup() + kShowSeconds;
    if (TextLabel* label = label_.Get())
        label->SetText(text_);
    if (SceneObject* panel = panel_.Get())
        panel->SetActive(true);
}

void ScreenNotice::Update() {
    // An empty text_ also means that nothing is shown, so the panel is switched off once per
    // notice and not on every frame after it.
    if (text_.empty() || Time::RealtimeSinceStartup() < hideAt_)
        return;
    text_.clear();
    if (SceneObject* panel = panel_.Get())
        panel->SetActive(false);
}

}  // namespace Norix
