// Anchor layout and the two-way sync between the anchored position and the Transform's local position.
#include "engine/ui/RectTransform.h"

#include <atomic>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Norix {

namespace {
// Keeps a UI rect's anchored position and its Transform's local position in agreement, and derives
// sizes, corners and centres from the parent chain. ApplyLayout is the hub: it compares the
// transform with the position it last wrote, takes in a move made from outside, then writes the
// position the anchors call for. The layout setters run it before and after a change. Sizes are
// not stored but computed through ParentFrame up to a root canvas, using component lookups cached
// per parent and global generation.
const Vec2 kCenter{0.5f, 0.5f};
std::atomic<std::uint64_t> g_lookupGeneration{1};

Canvas* AsRoot(Canvas* canvas) {
    return canvas && canvas->Enabled() && canvas->IsRoot() ? canvas : nullptr;
}
}  // namespace

void RectTransform::InvalidateLookups() {
    g_lookupGeneration.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t RectTransform::LookupGeneration() {
    return g_lookupGeneration.load(std::memory_order_relaxed);
}

const RectTransform::Lookups& RectTransform::Cached() const {
    const Transform* parent = GetTransform().Parent();
    const std::uint64_t generation = LookupGeneration();
    // One global counter covers all rects: an InvalidateLookups call makes each refill on its next
    // use. The parent is compared as well, so re-parenting this rect needs no such call.
    if (lookups_.generation != generation || lookups_.parent != parent) {
        lookups_.generation = generation;
        lookups_.parent = parent;
        lookups_.ownCanvas = GetSceneObject().GetComponent<Canvas>();
        const SceneObject* above = parent ? &parent->GetSceneObject() : nullptr;
        lookups_.parentCanvas = above ? above->GetComponent<Canvas>() : nullptr;
        lookups_.parentRect = above ? above->GetComponent<RectTransform>() : nullptr;
        lookups_.canvasGroup = GetSceneObject().GetComponent<CanvasGroup>();
        std::vector<Graphic*> graphics;
        GetSceneObject().GetComponents(graphics);
        lookups_.graphic = graphics.empty() ? nullptr : graphics.front();
        lookups_.moreGraphics = graphics.size() > 1;
    }
    return lookups_;
}

const CanvasGroup* RectTransform::OwnCanvasGroup() const {
    return Cached().canvasGroup.Get();
}

void RectTransform::AppendGraphics(std::vector<Graphic*>& out) const {
    const Lookups& lookups = Cached();
    if (lookups.moreGraphics) {
        GetSceneObject().GetComponents(out);
    } else if (Graphic* graphic = lookups.graphic.Get()) {
        out.push_back(graphic);
    }
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    ChangeShape(anchorMin_, anchor);
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    ChangeShape(anchorMax_, anchor);
}

void RectTransform::SetPivot(Vec2 pivot) {
    ChangeShape(pivot_, pivot);
}

void RectTransform::SetSizeDelta(Vec2 size) {
    ChangeShape(sizeDelta_, size);
}

Vec2 RectTransform::AnchoredPosition() {
    ApplyLayout();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    ChangeLayout(anchoredPosition_, position);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const int i = axis == 0 ? 0 : 1;
    Vec2 delta = sizeDelta_;
    // The inverse of Size(): with a parent 400 wide and anchors at 0.25 and 0.75, a size of 300
    // stores 300 - 200 = 100.
    delta[i] = size - ParentFrame().size[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetLayoutRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta) {
    ApplyLayout();  // take in earlier moves against the old layout
    // A changed position alone does not mark the layout dirty, as it alters no size a group reads.
    if (anchorMin != anchorMin_ || anchorMax != anchorMax_ || sizeDelta != sizeDelta_)
        LayoutRebuilder::MarkDirty();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    ApplyLayout();
}

void RectTransform::ChangeShape(Vec2& member, Vec2 value) {
    if (member != value)
        LayoutRebuilder::MarkDirty();
    ChangeLayout(member, value);
}

// The first ApplyLayout absorbs a pending transform move; left to the second, that move would be
// added on top of a newly set anchored position.
void RectTransform::ChangeLayout(Vec2& member, Vec2 value) {
    ApplyLayout();  // take in earlier moves against the old layout
    member = value;
    ApplyLayout();
}

Canvas* RectTransform::OwnRootCanvas() const {
    return AsRoot(Cached().ownCanvas.Get());
}

RectTransform::Frame RectTransform::ParentFrame() const {
    const Lookups& lookups = Cached();
    if (const Canvas* canvas = AsRoot(lookups.parentCanvas.Get()))
        return {canvas->CanvasSize(), kCenter};
    if (const RectTransform* rect = lookups.parentRect.Get())
        return {rect->Size(), rect->Pivot()};
    return {};
}

RectTransform* RectTransform::ParentRect() const {
    return Cached().parentRect.Get();
}

Vec2 RectTransform::Size() const {
    // A root canvas fixes its own size; the anchors and sizeDelta are ignored.
    if (const Canvas* canvas = OwnRootCanvas())
        return canvas->CanvasSize();
    return ParentFrame().size * (anchorMax_ - anchorMin_) + sizeDelta_;
}

// In local space with the pivot at the origin: size 100 x 40 and pivot (0, 1) give x 0 and y -40.
UiRect RectTransform::GetRect() const {
    const Vec2 size = Size();
    const Vec2 pivot = OwnRootCanvas() ? kCenter : pivot_;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The point, in the parent's pivot-based space, that anchoredPosition_ counts from. A 400 x 200
// parent with a centred pivot has its low corner at (-200, -100), so both anchors at (0, 1) give
// (-200, 100), its top-left corner.
Vec2 RectTransform::AnchorReference() const {
    const Frame parent = ParentFrame();
    const Vec2 parentMin = -parent.pivot * parent.size;
    const Vec2 low = parentMin + anchorMin_ * parent.size;
    const Vec2 high = parentMin + anchorMax_ * parent.size;
    return low + (high - low) * pivot_;
}

void RectTransform::ApplyLayout() {
    if (OwnRootCanvas())
        return;
    Transform& transform = GetTransform();
    const Vec3 local = transform.LocalPosition();
    const Vec2 reference = AnchorReference();
    const Vec2 now{local.x, local.y};
    if (tracked_ && transform.Parent() != writtenParent_)
        LayoutRebuilder::MarkDirty();  // re-parented: the old and the new parent's groups lay out again
    if (!tracked_) {
        anchoredPosition_ = now - reference;  // built in code: adopt where the transform is
    } else if (now != writtenLocal_) {
        // With x written as 10, now 15 and anchored 3, the anchored position becomes 8. The
        // difference also stays right when the parent was resized since, where now - reference
        // would mix in the anchors' shift.
        if (laidOut_ && transform.Parent() == writtenParent_) {
            anchoredPosition_ += now - writtenLocal_;  // moved in place: keep the move
        } else {
            // Placed at a point after parenting or reading: stay there.
            anchoredPosition_ = now - reference;
        }
    }
    const Vec2 wanted = reference + anchoredPosition_;
    if (wanted != now)
        transform.SetLocalPosition({wanted.x, wanted.y, local.z});
    // Read back instead of using wanted, so the next comparison is against exactly what the
    // transform holds.
    const Vec3 written = transform.LocalPosition();
    Track({written.x, written.y}, true);
}

void RectTransform::Track(Vec2 local, bool laidOut) {
    tracked_ = true;
    laidOut_ = laidOut;
    writtenLocal_ = local;
    writtenParent_ = GetTransform().Parent();
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const UiRect rect = GetRect();
    const Transform& transform = GetTransform();
    // Goes around from the low corner: low x and low y, high x and low y, the high corner, then
    // low x and high y.
    const Vec2 local[4] = {
        rect.Min(), {rect.x + rect.width, rect.y}, rect.Max(), {rect.x, rect.y + rect.height}};
    std::array<Vec2, 4> corners{};
    for (int i = 0; i < 4; ++i) {
        const Vec3 world = transform.TransformPoint({local[i].x, local[i].y, 0.0f});
        corners[i] = {world.x, world.y};
    }
    return corners;
}

Vec2 RectTransform::WorldCenter() const {
    // The transform's own position is the pivot, so the centre has to be taken from the rect.
    const Vec2 center = GetRect().Center();
    const Vec3 world = GetTransform().TransformPoint({center.x, center.y, 0.0f});
    return {world.x, world.y};
}

void RectTransform::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "anchorMin", anchorMin_);
    Field(visitor, "anchorMax", anchorMax_);
    Field(visitor, "anchoredPosition", anchoredPosition_);
    Field(visitor, "sizeDelta", sizeDelta_);
    Field(visitor, "pivot", pivot_);
    if (visitor.IsReading()) {
        // The read values are the truth unless the transform is placed at a point before the next layout.
        const Vec3 local = GetTransform().LocalPosition();
        Track({local.x, local.y}, false);
        LayoutRebuilder::MarkDirty();
    }
}

void RectTransform::Awake() {
    // For a rect not synced before, one built in code takes its anchored position from the
    // transform, while one just read moves the transform instead.
    ApplyLayout();
}

void RectTransform::OnEnable() {
    LayoutRebuilder::MarkDirty();
}

void RectTransform::OnDisable() {
    LayoutRebuilder::MarkDirty();
}

}  // namespace Norix
