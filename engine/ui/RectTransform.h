// The layout rectangle of a UI object, beside its Transform: anchors in the parent's rect, pivot, anchored
// position and size delta. Layout rules: engine/ui/README.md.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/UiRect.h"

namespace Norix {

class Canvas;
class CanvasGroup;
class FieldVisitor;
class Graphic;

class RectTransform final : public Component {
public:
    RectTransform() { InvalidateLookups(); }

    // The UI's shape changed (a RectTransform or Canvas was made): lookups cached by rects and graphics are
    // redone. The constructors call it.
    static void InvalidateLookups();
    // Changes whenever lookups must be redone.
    static std::uint64_t LookupGeneration();

    // Fractions of the parent's rect, (0, 0) its bottom-left and (1, 1) its top-right.
    Vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 anchor);
    // Fraction of the own rect about which it is placed, rotated and scaled.
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    // The pivot's offset from the anchor point, in the parent's local units.
    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 position);
    // The rect's size minus the anchors' span.
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 size);
    // Sets the size delta so that the rect gets `size` along one axis (0 x, 1 y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors, anchored position and size delta at once, laid out once (layout groups place children so).
    void SetLayoutRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta);

    // Size in local units, from the parent's rect (or the screen for a root canvas).
    Vec2 Size() const;
    // The rect in local units, relative to the pivot (x, y: its bottom-left corner).
    UiRect GetRect() const;
    // The rect's corners in screen pixels as of the transforms now: bottom-left, bottom-right, top-right,
    // top-left. Layout runs every frame; after building UI in code call UiSystem::UpdateLayout first.
    std::array<Vec2, 4> GetWorldCorners() const;
    // The centre of the rect in screen pixels, as GetWorldCorners.
    Vec2 WorldCenter() const;

    // The RectTransform of the parent object, or null.
    RectTransform* ParentRect() const;
    // The canvas group on this object, or null; looked up again only when the UI's shape changes.
    const CanvasGroup* OwnCanvasGroup() const;
    // Appends the live graphics on this object to `out`, in component order (the UI's walk, without a search
    // of the components while the UI's shape stays).
    void AppendGraphics(std::vector<Graphic*>& out) const;
    // Writes the Transform's local position from the anchored position, first taking in any move made to the
    // Transform since the last call. Does nothing on a root canvas (the canvas places itself).
    void ApplyLayout();

    // Reading needs the component on its scene object (the scene builder adds components before reading).
    void VisitFields(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Frame {
        Vec2 size{0.0f};
        Vec2 pivot{0.0f};
    };
    // Components looked up on this object and its parent, kept until the parent or the UI's shape changes.
    struct Lookups {
        std::uint64_t generation = 0;
        const Transform* parent = nullptr;  // identity only
        Ref<Canvas> ownCanvas;
        Ref<Canvas> parentCanvas;
        Ref<RectTransform> parentRect;
        Ref<CanvasGroup> canvasGroup;
        Ref<Graphic> graphic;  // the first on this object
        bool moreGraphics = false;
    };

    const Lookups& Cached() const;

    // The size and pivot of the rect this one is anchored in.
    Frame ParentFrame() const;
    // The point in the parent's local space that the anchored position is measured from.
    Vec2 AnchorReference() const;
    // The root canvas on this object, or null.
    Canvas* OwnRootCanvas() const;
    // Sets a field that shapes the rect (anchors, pivot, size), telling the layout pass when it changes.
    void ChangeShape(Vec2& member, Vec2 value);
    void ChangeLayout(Vec2& member, Vec2 value);
    void Track(Vec2 local, bool laidOut);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0.0f, 0.0f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 pivot_{0.5f, 0.5f};

    // The transform's local position as the last layout wrote it (laidOut_) or as it was when the fields were
    // read: moves are measured against it. Untracked until the first layout or read.
    bool tracked_ = false;
    bool laidOut_ = false;
    Vec2 writtenLocal_{0.0f};
    const Transform* writtenParent_ = nullptr;  // identity only
    mutable Lookups lookups_;
};

}  // namespace Norix
