// Told when a transform's world pose may have changed, so a subsystem that caches world poses (the physics
// world) can update only what moved.
#pragma once

namespace Norix {

class Transform;

class TransformObserver {
public:
    // The world pose of `transform` may differ from when it was last read. Must not add or remove observers.
    virtual void OnTransformChanged(Transform& transform) = 0;

protected:
    ~TransformObserver() = default;
};

}  // namespace Norix
