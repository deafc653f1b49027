// Walks the enabled root canvases in drawing order for layout, hit tests and the draw list.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/FileSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MonospaceFontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteCatalog.h"

namespace Norix {

namespace {
// Keeps the enabled canvases and walks their trees, parents before children, to place rects and to
// gather graphics with the alpha and raycast blocking they inherit. Drawing runs the layout first
// and then emits the gathered graphics in order; a hit test reads the same list from its end and
// does no layout of its own. Font metrics and the sprite catalogue have fallbacks, so labels and
// images can be measured without either being set up. The lists of roots, graphics and drawn items
// are members used again by later walks, which overwrite the earlier results.
void LayoutTree(const Transform& parent) {
    for (Transform* child : parent.Children()) {
        SceneObject& object = child->GetSceneObject();
        if (!object.ActiveInHierarchy())
            continue;
        if (RectTransform* rect = object.GetComponent<RectTransform>())
            rect->ApplyLayout();
        LayoutTree(*child);
    }
}

const std::shared_ptr<const FontMetrics>& DefaultMetrics() {
    static const std::shared_ptr<const FontMetrics> metrics = std::make_shared<MonospaceFontMetrics>();
    return metrics;
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    engine.GetSubsystem<Screen>();  // first, so screen changes are told before the layout runs
    stageToken_ = engine.AddStageHandler(FrameStage::Input, [this](float) { UpdateLayout(); });
}

UiSystem::~UiSystem() {
    engine_.RemoveStageHandler(FrameStage::Input, stageToken_);
}

UiSystem& UiSystem::Current() {
    return Engine::Current().GetSubsystem<UiSystem>();
}

const std::vector<Canvas*>& UiSystem::RootCanvases() {
    roots_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->IsRoot())
            roots_.push_back(canvas);
    }
    // Insertion sort: stable (equal orders keep enabling order) and, unlike stable_sort, allocation-free.
    for (std::size_t i = 1; i < roots_.size(); ++i) {
        // The strict comparison keeps ties in place: orders 5, 0, 5 become 0, 5, 5 with the first
        // 5 still ahead of the second.
        for (std::size_t j = i; j > 0 && roots_[j - 1]->SortingOrder() > roots_[j]->SortingOrder(); --j)
            std::swap(roots_[j - 1], roots_[j]);
    }
    return roots_;
}

void UiSystem::UpdateLayout() {
    // Two passes at most, so a layout that keeps changing as it is written cannot loop without
    // end.
    for (int pass = 0; pass < 2; ++pass) {
        for (Canvas* canvas : RootCanvases())
            canvas->ApplyLayout();
        layout_.Rebuild();
        // Read after the rebuild, so that only changes made while the transforms are written ask
        // for a second pass.
        const std::uint64_t laidOut = LayoutRebuilder::Version();
        for (Canvas* canvas : RootCanvases())
            LayoutTree(canvas->GetTransform());
        // Re-parenting shows only while the transforms are written: then lay out once more.
        if (LayoutRebuilder::Version() == laidOut)
            break;
    }
}

void UiSystem::Collect(const SceneObject& object, float alpha, bool blocksRaycasts) {
    // UI objects keep their canvas group and graphics in their rect; others are searched.
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const CanvasGroup* group = rect ? rect->OwnCanvasGroup() : object.GetComponent<CanvasGroup>();
    if (group && group->Enabled()) {
        // alpha and blocksRaycasts are copies, so siblings are unaffected. A group of 0.5 inside
        // another of 0.5 gives 0.25, and once an outer group stops blocking, no inner one can turn
        // it back on.
        alpha *= group->Alpha();
        blocksRaycasts = blocksRaycasts && group->BlocksRaycasts();
    }
    // Shared by the whole recursion: its contents must be moved on to drawn_ before the children
    // are visited, as they refill it.
    graphics_.clear();
    if (rect)
        rect->AppendGraphics(graphics_);
    else
        object.GetComponents(graphics_);
    for (Graphic* graphic : graphics_) {
        if (graphic->Enabled())
            drawn_.push_back({graphic, alpha, blocksRaycasts});
    }
    for (const Transform* child : object.GetTransform().Children()) {
        const SceneObject& childObject = child->GetSceneObject();
        if (childObject.ActiveInHierarchy())
            Collect(childObject, alpha, blocksRaycasts);
    }
}

void UiSystem::CollectGraphics() {
    drawn_.clear();
    for (const Canvas* canvas : RootCanvases())
        Collect(canvas->GetSceneObject(), 1.0f, true);
}

Graphic* UiSystem::Raycast(Vec2 position) {
    CollectGraphics();
    // Backwards, because the last drawn is on top; a graphic that fails a test lets those beneath
    // it be hit.
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
        if (it->blocksRaycasts && it->graphic->RaycastTarget() && it->graphic->Contains(position))
            return it->graphic;
    }
    return nullptr;
}

void UiSystem::BuildDrawList(UiDrawList& out) {
    out.Clear();
    UpdateLayout();
    CollectGraphics();
    for (const Drawn& drawn : drawn_)
        drawn.graphic->AppendTo(out, *this, drawn.alpha);
}

void UiSystem::SetFontMetrics(std::shared_ptr<const FontMetrics> metrics, FontStyle style) {
    fontMetrics_[static_cast<std::size_t>(style)] = std::move(metrics);
    // Labels compare this number with the one their lines were laid out for, so cached lines are
    // redone. A null pointer puts the style back on the fallbacks.
    ++metricsGeneration_;
    LayoutRebuilder::MarkDirty();
}

const FontMetrics& UiSystem::GetFontMetrics(FontStyle style) const {
    if (const auto& own = fontMetrics_[static_cast<std::size_t>(style)])
        return *own;
    // A style without metrics of its own uses the regular ones, then the shared monospace ones.
    if (const auto& regular = fontMetrics_[static_cast<std::size_t>(FontStyle::Regular)])
        return *regular;
    return *DefaultMetrics();
}

void UiSystem::LoadSprites() const {
    if (sprites_)
        return;
    AssetDatabase& assets = engine_.GetSubsystem<AssetDatabase>();
    if (FileSystem::Exists((assets.DataRoot() / SpriteCatalog::kPath).string())) {
        TypeRegistry::Instance().RegisterAsset<SpriteCatalog>();
        sprites_ = assets.Load<SpriteCatalog>(SpriteCatalog::kPath);  // a damaged one is logged: none then
    }
    if (!sprites_) {
        // An empty catalogue stands in when there is no file or it failed to load, so sprites_ is
        // set after the first call and the file is not tried again.
        ownSprites_ = std::make_unique<SpriteCatalog>();
        sprites_ = ownSprites_.get();
    }
}

const SpriteCatalog& UiSystem::Sprites() const {
    LoadSprites();
    return *sprites_;
}

SpriteCatalog& UiSystem::Sprites() {
    LoadSprites();
    return *sprites_;
}

Joystick* UiSystem::PrimaryJoystick() const {
    // The earliest one still registered; removing it passes the role to the next.
    return joysticks_.empty() ? nullptr : joysticks_.front();
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas again keeps its first place, which decides ties in the sorting order.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    LayoutRebuilder::MarkDirty();
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    LayoutRebuilder::MarkDirty();
}

void UiSystem::AddJoystick(Joystick& joystick) {
    if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end())
        joysticks_.push_back(&joystick);
}

void UiSystem::RemoveJoystick(Joystick& joystick) {
    std::erase(joysticks_, &joystick);
}

}  // namespace Norix
