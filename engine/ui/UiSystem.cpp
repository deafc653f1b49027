// Walks the enabled root canvases in drawing order for layout, hit tests and the draw list.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MonospaceFontMetrics.h"
#include "engine/ui/RectTransform.h"

namespace Norix {

namespace {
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

void CollectGraphics(const SceneObject& object, std::vector<Graphic*>& out) {
    const std::size_t first = out.size();
    object.GetComponents(out);
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [](const Graphic* graphic) { return !graphic->Enabled(); }),
              out.end());
    for (const Transform* child : object.GetTransform().Children()) {
        const SceneObject& childObject = child->GetSceneObject();
        if (childObject.ActiveInHierarchy())
            CollectGraphics(childObject, out);
    }
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), fontMetrics_(std::make_shared<MonospaceFontMetrics>()) {
    stageToken_ = engine.AddStageHandler(FrameStage::Input, [this](float) { UpdateLayout(); });
}

UiSystem::~UiSystem() {
    engine_.RemoveStageHandler(FrameStage::Input, stageToken_);
}

UiSystem& UiSystem::Current() {
    return Engine::Current().GetSubsystem<UiSystem>();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases_) {
        if (canvas->IsRoot())
            roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

void UiSystem::UpdateLayout() {
    for (Canvas* canvas : RootCanvases()) {
        canvas->ApplyLayout();
        LayoutTree(canvas->GetTransform());
    }
}

std::vector<Graphic*> UiSystem::Graphics() const {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : RootCanvases())
        CollectGraphics(canvas->GetSceneObject(), graphics);
    return graphics;
}

Graphic* UiSystem::Raycast(Vec2 position) {
    const std::vector<Graphic*> graphics = Graphics();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->RaycastTarget() && (*it)->Contains(position))
            return *it;
    }
    return nullptr;
}

void UiSystem::BuildDrawList(UiDrawList& out) {
    out.Clear();
    UpdateLayout();
    for (const Graphic* graphic : Graphics())
        graphic->AppendTo(out, *this);
}

void UiSystem::SetFontMetrics(std::shared_ptr<const FontMetrics> metrics) {
    fontMetrics_ = metrics ? std::move(metrics) : std::make_shared<MonospaceFontMetrics>();
}

Joystick* UiSystem::PrimaryJoystick() const {
    return joysticks_.empty() ? nullptr : joysticks_.front();
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::AddJoystick(Joystick& joystick) {
    if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end())
        joysticks_.push_back(&joystick);
}

void UiSystem::RemoveJoystick(Joystick& joystick) {
    std::erase(joysticks_, &joystick);
}

}  // namespace Norix
