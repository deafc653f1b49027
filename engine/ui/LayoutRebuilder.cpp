// One version number for all layout input; the pass remembers the version it was built for, taken after its
// own writes so that laying out does not ask for another pass.
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <atomic>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

namespace {
// Runs a two-way layout pass over the registered controllers whenever a process-wide version
// counter has moved since the last one. Add and Remove keep the entry list free of duplicates and
// mark the layout dirty; Rebuild refreshes depths, sorts, then walks the list forwards for sizes
// and backwards for placement. The counter starts at 1 and builtVersion_ at 0, so the first
// Rebuild runs.
std::atomic<std::uint64_t> g_layoutVersion{1};

int Depth(const Component& component) {
    int depth = 0;
    for (const Transform* parent = component.GetTransform().Parent(); parent; parent = parent->Parent())
        ++depth;
    return depth;
}
}  // namespace

void LayoutRebuilder::MarkDirty() {
    g_layoutVersion.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t LayoutRebuilder::Version() {
    return g_layoutVersion.load(std::memory_order_relaxed);
}

void LayoutRebuilder::Enable(LayoutController& controller) {
    controller.LayoutComponent().GetSceneObject().GetEngine().GetSubsystem<UiSystem>().Layout().Add(controller);
}

void LayoutRebuilder::Disable(LayoutController& controller) {
    Engine& engine = controller.LayoutComponent().GetSceneObject().GetEngine();
    // Without a UI system there is no list to leave, so this does nothing.
    if (UiSystem* ui = engine.FindSubsystem<UiSystem>())
        ui->Layout().Remove(controller);
}

void LayoutRebuilder::Add(LayoutController& controller) {
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Entry& entry) { return entry.controller == &controller; });
    if (!known)
        entries_.push_back({&controller, 0, controller.LayoutOrder(), sequence_++});
    MarkDirty();
}

void LayoutRebuilder::Remove(LayoutController& controller) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.controller == &controller; });
    MarkDirty();
}

bool LayoutRebuilder::Rebuild() {
    if (Version() == builtVersion_)
        return false;
    // Depths are recomputed in each pass because re-parenting changes them without a new
    // registration.
    for (Entry& entry : entries_)
        entry.depth = Depth(entry.controller->LayoutComponent());
    // Deepest first, then by order on one object; std::sort, unlike stable_sort, never allocates.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth)
            return a.depth > b.depth;
        if (a.order != b.order)
            return a.order < b.order;
        // Sequence numbers are unique, so the order is total and no ties are left to the sort.
        return a.sequence < b.sequence;
    });
    for (const Entry& entry : entries_)
        entry.controller->LayoutFromContent();
    // Reversed, parents come before their descendants, so each LayoutChildren reads a rect its
    // parent has already sized. Neither loop tolerates Add or Remove, which could invalidate the
    // iterators.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        it->controller->LayoutChildren();
    builtVersion_ = Version();
    return true;
}

}  // namespace Norix
