// The level's object pool: one queue of ready, inactive copies per pooled kind, filled when the component is
// created, handing out active copies and taking them back.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "pool/PolledObjectType.h"
#include "pool/Pool.h"
#include "pool/PooledObjectsInfo.h"

namespace ObjectPool {

class ObjectPooler : public Norix::Component {
public:
    // Log texts, made once on first use.
    static const std::string& PoolSuffix();
    static const std::string& PoolContainsObject();
    static const std::string& ObjectHasNoInterfaceFailedReturn();
    static const std::string& ObjectIsNullFailedReturn();

    // The configuration the pools are filled from; set in the level data before the component wakes.
    Norix::Ref<PooledObjectsInfo> pooledObjectsInfo;

    // An active copy of `type`: the oldest waiting one, or a new one when none waits. The caller uses it
    // until it gives it back. Null, after an error naming the kind, when `type` has no pool or no template.
    Norix::SceneObject* GetObject(PolledObjectType type);
    // Queues `obj` in the pool its IPooledObject names and deactivates it. False (with a warning) when `obj`
    // is absent or destroyed, carries no IPooledObject, or already waits in its pool.
    bool TrySendToPool(Norix::SceneObject* obj);

    // Copies made for one kind when the pools are filled, at most; a configuration asking for more is cut.
    static constexpr std::int32_t kMaxStartNumber = 4096;

    // The pool of `type`, or null when the configuration lists no such kind.
    const Pool* FindPool(PolledObjectType type) const;

    void VisitFields(Norix::FieldVisitor& visitor) override;
    void Awake() override;

private:
    void Fill();
    // A new, inactive copy of `type` under `parent`, carrying an IPooledObject of that kind; null when the
    // configuration has no template for it.
    Norix::SceneObject* MakeCopy(PolledObjectType type, Norix::Transform& parent);

    std::map<PolledObjectType, Pool> pools;
};

}  // namespace ObjectPool
