// The pool library's entries in the type registry.
#include "pool/PoolTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "pool/IPooledObject.h"
#include "pool/ObjectPooler.h"
#include "pool/PooledObjectsInfo.h"

namespace ObjectPool {

void RegisterPoolTypes() {
    auto& registry = Norix::TypeRegistry::Instance();
    registry.RegisterComponent<ObjectPooler>();
    registry.RegisterComponent<IPooledObject>();
    registry.RegisterAsset<PooledObjectsInfo>();
}

}  // namespace ObjectPool
