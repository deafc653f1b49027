// Instantiation builds the template's description through a SceneBuilder: read, bind, then wake.
#include "engine/scene/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneBuilder.h"

namespace Norix {

namespace {

SceneObject* Build(const Template& source, Transform* parent, const Vec3* position, const Quat* rotation) {
    Engine& engine = parent ? parent->GetSceneObject().GetEngine() : Engine::Current();
    Scene& scene = parent ? parent->GetSceneObject().GetScene() : engine.ActiveScene();
    SceneBuilder builder(engine, engine.GetSubsystem<AssetDatabase>());
    try {
        SceneObject& root = builder.AddInstance(source, parent, scene);
        if (position)
            root.GetTransform().SetPositionAndRotation(*position, *rotation);
        builder.BindReferences();
        builder.Activate();
        return &root;
    } catch (const std::exception& failure) {
        builder.Discard();
        Log::Error(failure.what());
        return nullptr;
    }
}

}  // namespace

Template::Template(std::string path, Json root) : path_(std::move(path)), root_(std::move(root)) {}

SceneObject* Instantiate(const Template& source, Transform* parent) {
    return Build(source, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const Template& source, Transform* parent, const Vec3& position,
                         const Quat& rotation) {
    return Build(source, parent, &position, &rotation);
}

}  // namespace Norix
