// Scene membership is a pointer on each object; the lists here are read off the Engine's objects.
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace Norix {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (SceneObject* object : Objects()) {
        if (!object->GetTransform().Parent()) roots.push_back(object);
    }
    return roots;
}

std::vector<SceneObject*> Scene::Objects() const {
    std::vector<SceneObject*> objects;
    for (const auto& object : engine_->objects_) {
        if (!object->IsDestroyed() && &object->GetScene() == this) objects.push_back(object.get());
    }
    return objects;
}

}  // namespace Norix
