// A loaded scene: a name, a build index and the scene objects that belong to it (the Engine owns them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Norix {

class Engine;
class SceneObject;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return *engine_; }
    const std::string& Name() const { return name_; }
    // Index in the scene list, or -1 for scenes made in code (and the persistent scene).
    int BuildIndex() const { return buildIndex_; }
    // False once the scene has been unloaded (its objects are destroyed).
    bool IsLoaded() const { return loaded_; }

    // Live root objects in creation order.
    std::vector<SceneObject*> RootObjects() const;
    // Live objects of this scene in creation order.
    std::vector<SceneObject*> Objects() const;

private:
    friend class Engine;
    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::uint64_t loadOrder_ = 0;  // the persistent scene comes after every other
    bool loaded_ = true;
};

}  // namespace Norix
