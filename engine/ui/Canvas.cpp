// Scaling a reference resolution to the screen and placing the root canvas over the whole screen.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CheckedEnumField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

namespace {
// Turns the screen size into one scale factor, then uses it to size and place the canvas that tops
// its UI tree. ScaleFactor compares the screen with the reference resolution under the match mode;
// CanvasSize divides by the result and ApplyLayout writes it to the transform. Setters that affect
// the scale only mark the layout dirty, while enabling registers the canvas with UiSystem and
// applies the layout at once. Zero, negative and non-finite resolutions are rejected here, so the
// ratios never divide by zero.
bool UsableResolution(Vec2 resolution) {
    return std::isfinite(resolution.x) && std::isfinite(resolution.y) && resolution.x > 0.0f &&
           resolution.y > 0.0f;
}
}  // namespace

Canvas::Canvas() {
    // Makes rects repeat their cached lookups, which may date from before this canvas existed.
    RectTransform::InvalidateLookups();
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    referenceResolution_ = resolution;
    LayoutRebuilder::MarkDirty();
}

void Canvas::SetMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    LayoutRebuilder::MarkDirty();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // NaN is handled apart because clamp would let it through and the scale would become NaN.
    matchWidthOrHeight_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
    LayoutRebuilder::MarkDirty();
}

const Screen& Canvas::GetScreen() const {
    if (!screen_)
        screen_ = &GetSceneObject().GetEngine().GetSubsystem<Screen>();
    return *screen_;
}

float Canvas::ScaleFactor() const {
    if (!UsableResolution(referenceResolution_))
        return 1.0f;
    const Screen& screen = GetScreen();
    const float byWidth = static_cast<float>(screen.Width()) / referenceResolution_.x;
    const float byHeight = static_cast<float>(screen.Height()) / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending logarithms treats doubling and halving as equal and opposite. With a 1080x1920
    // reference on a 2160x960 screen the ratios are 2 and 0.5; a match of 0.5 gives 2^0 = 1, where
    // a plain average would give 1.25.
    const float logWidth = std::log2(byWidth);
    return std::exp2(logWidth + (std::log2(byHeight) - logWidth) * matchWidthOrHeight_);
}

Vec2 Canvas::CanvasSize() const {
    const Screen& screen = GetScreen();
    return Vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height())) / ScaleFactor();
}

bool Canvas::IsRoot() const {
    for (const Transform* parent = GetTransform().Parent(); parent; parent = parent->Parent()) {
        // A disabled canvas above does not count, so this one then acts as a root.
        const Canvas* above = parent->GetSceneObject().GetComponent<Canvas>();
        if (above && above->Enabled())
            return false;
    }
    return true;
}

void Canvas::ApplyLayout() {
    if (!IsRoot())
        return;
    const Screen& screen = GetScreen();
    Transform& transform = GetTransform();
    const float scale = ScaleFactor();
    const Vec3 parentScale = transform.Parent() ? transform.Parent()->LossyScale() : Vec3(1.0f);
    // Cancels the parent's scale: a factor of 1.5 under a parent scaled by 2 needs a local scale
    // of 0.75. A zero parent scale cannot be cancelled and counts as 1, avoiding a division by
    // zero.
    const auto undo = [](float value) { return value != 0.0f ? 1.0f / value : 1.0f; };
    transform.SetPosition({screen.Width() * 0.5f, screen.Height() * 0.5f, 0.0f});
    transform.SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale({scale * undo(parentScale.x), scale * undo(parentScale.y), undo(parentScale.z)});
}

void Canvas::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "referenceResolution", referenceResolution_);
    CheckedEnumField(visitor, "screenMatchMode", matchMode_, ScreenMatchMode::Shrink);
    Field(visitor, "matchWidthOrHeight", matchWidthOrHeight_);
    Field(visitor, "sortingOrder", sortingOrder_);
    // Reading writes the field directly, so it goes through the setter to be clamped and to mark
    // the layout dirty.
    if (visitor.IsReading())
        SetMatchWidthOrHeight(matchWidthOrHeight_);
}

void Canvas::OnEnable() {
    if (!UsableResolution(referenceResolution_)) {
        Log::Warning("Canvas '" + GetSceneObject().Name() +
                         "': the reference resolution must be positive; the canvas is not scaled.",
                     this);
    }
    GetSceneObject().GetEngine().GetSubsystem<UiSystem>().AddCanvas(*this);
    ApplyLayout();
}

void Canvas::OnDisable() {
    // Looked up with Find because the UI system may already be gone, in which case there is
    // nothing to leave.
    if (UiSystem* ui = GetSceneObject().GetEngine().FindSubsystem<UiSystem>())
        ui->RemoveCanvas(*this);
}

}  // namespace Norix
