// Registration lists. Renderers keep their slot index so removal is constant time.
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/particles/ParticleRenderList.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sky.h"

namespace Norix {

namespace {

// Keeps unowned pointers to what is enabled for drawing, so each item must be removed before it is
// destroyed. Adding twice has no effect: renderers check their stored slot, the shorter lists are
// searched. Cameras, lights and skies keep their enable order, which decides the main one, while
// renderers give up order for quick removal.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end())
        list.push_back(&item);
}

}  // namespace

Camera* RenderWorld::MainCamera() const {
    // The usual case, asked every frame, answered without listing the scenes (which allocates).
    if (cameras_.size() == 1 && cameras_.front()->GetSceneObject().GetScene().IsLoaded())
        return cameras_.front();
    // Scenes form the outer loop so that scene order outranks enable order: a camera enabled later
    // wins if its scene comes earlier in the list.
    for (Scene* scene : engine_.Scenes()) {
        for (Camera* camera : cameras_) {
            if (&camera->GetSceneObject().GetScene() == scene)
                return camera;
        }
    }
    return nullptr;
}

const std::vector<ParticleSystemRenderer*>& RenderWorld::ParticleRenderers() const {
    return engine_.GetSubsystem<ParticleRenderList>().Renderers();
}

void RenderWorld::Add(MeshRenderer& renderer) {
    if (renderer.worldSlot_ >= 0)
        return;
    renderer.worldSlot_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&renderer);
}

void RenderWorld::Remove(MeshRenderer& renderer) {
    const int slot = renderer.worldSlot_;
    if (slot < 0)
        return;
    // With five renderers, removing slot 1 moves the one in slot 4 to slot 1 and shortens the list
    // to four.
    MeshRenderer* last = renderers_.back();
    renderers_[static_cast<std::size_t>(slot)] = last;
    last->worldSlot_ = slot;
    renderers_.pop_back();
    // Must come last: when the removed renderer is itself the last one, the line storing `slot`
    // has just written to it.
    renderer.worldSlot_ = -1;
}

void RenderWorld::Add(Camera& camera) {
    AddOnce(cameras_, camera);
}

void RenderWorld::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

void RenderWorld::Add(Light& light) {
    AddOnce(lights_, light);
}

void RenderWorld::Remove(Light& light) {
    // Erasing shifts the rest down in order, so the next enabled light becomes the main one.
    std::erase(lights_, &light);
}

void RenderWorld::Add(Sky& sky) {
    AddOnce(skies_, sky);
}

void RenderWorld::Remove(Sky& sky) {
    std::erase(skies_, &sky);
}

}  // namespace Norix
