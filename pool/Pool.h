// One kind's pool: the container its copies are made under and the queue of copies waiting to be handed out.
#pragma once

#include <deque>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace ObjectPool {

class Pool {
public:
    // `container` is a scene object of the pooler; the pool does not own it.
    explicit Pool(Norix::Transform& container) : container_(&container) {}

    // The transform new copies are created under; reads null once the pooler's scene is unloaded.
    Norix::Transform* Container() const { return container_.Get(); }
    // Copies waiting to be handed out, oldest first; an entry reads null if other code destroyed the copy.
    std::deque<Norix::Ref<Norix::SceneObject>>& Objects() { return objects_; }
    const std::deque<Norix::Ref<Norix::SceneObject>>& Objects() const { return objects_; }

private:
    Norix::Ref<Norix::Transform> container_;
    std::deque<Norix::Ref<Norix::SceneObject>> objects_;
};

}  // namespace ObjectPool
