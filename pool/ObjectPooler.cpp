// Fills, serves and refills the per-kind pools of pooled copies.
#include "pool/ObjectPooler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Template.h"
#include "pool/IPooledObject.h"

namespace ObjectPool {

// Keeps one queue of inactive copies per kind, each with a container object in the scene. Awake
// fills the queues from the configuration; GetObject takes a copy from the front and activates it,
// making a new one when none is left; TrySendToPool deactivates a copy and puts it at the back.
// The kind that MakeCopy writes on each copy is what later leads it to its own pool. The texts
// defined first are the warnings for refused returns and the suffix of container names.
const std::string& ObjectPooler::PoolSuffix() {
    static const std::string text = "Pool";
    return text;
}

const std::string& ObjectPooler::PoolContainsObject() {
    static const std::string text = "The pool already contains the target.";
    return text;
}

const std::string& ObjectPooler::ObjectHasNoInterfaceFailedReturn() {
    static const std::string text = Norix::TypeName<Norix::SceneObject>() + " has no interface " +
                                    Norix::TypeName<IPooledObject>() + ". The return to the pool failed.";
    return text;
}

const std::string& ObjectPooler::ObjectIsNullFailedReturn() {
    static const std::string text =
        Norix::TypeName<Norix::SceneObject>() + " is null. The return to the pool failed.";
    return text;
}

void ObjectPooler::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "pooledObjectsInfo", pooledObjectsInfo);
}

void ObjectPooler::Awake() {
    Fill();
}

void ObjectPooler::Fill() {
    pools.clear();
    const PooledObjectsInfo* info = pooledObjectsInfo.Get();
    if (!info) {
        Norix::Log::Error("The object pooler has no pooled objects info; no pool is filled.", this);
        return;
    }
    Norix::Transform& own = GetTransform();
    for (const ObjectInfo& line : info->list) {
        std::int32_t startNumber = line.StartNumber();
        // The configured number is data, so it is capped before the loop; zero or a negative
        // number makes an empty pool that grows on demand.
        if (startNumber > kMaxStartNumber) {
            Norix::Log::Warning("The pool of " + PolledObjectTypeName(line.Type()) + " asks for " +
                                    std::to_string(startNumber) + " copies; " +
                                    std::to_string(kMaxStartNumber) + " are made.",
                                this);
            startNumber = kMaxStartNumber;
        }
        Norix::SceneObject& container =
            GetSceneObject().GetEngine().CreateObject(PolledObjectTypeName(line.Type()) + PoolSuffix(), &own);
        // The container takes the pooler's own world pose, so it adds no offset between the pooler
        // and the copies made under it.
        container.GetTransform().SetPositionAndRotation(own.Position(), own.Rotation());
        // If two lines name the same kind, the pool of the later line replaces the earlier one in
        // the map.
        Pool& pool = pools.insert_or_assign(line.Type(), Pool(container.GetTransform())).first->second;
        for (std::int32_t i = 0; i < startNumber; ++i) {
            Norix::SceneObject* copy = MakeCopy(line.Type(), container.GetTransform());
            // A failed copy ends the filling of this kind, so a missing template is logged once
            // here and not once per requested copy.
            if (!copy)
                break;
            pool.Objects().emplace_back(copy);
        }
    }
}

Norix::SceneObject* ObjectPooler::MakeCopy(PolledObjectType type, Norix::Transform& parent) {
    const PooledObjectsInfo* info = pooledObjectsInfo.Get();
    const ObjectInfo* line = info ? info->Find(type) : nullptr;
    const Norix::Template* source = line ? line->Template() : nullptr;
    // One check covers a missing configuration, a kind without a line and a line without a
    // template.
    if (!source) {
        Norix::Log::Error("No template to pool " + PolledObjectTypeName(type) + ".", this);
        return nullptr;
    }
    Norix::SceneObject* copy = Norix::Instantiate(*source, &parent);
    if (!copy)
        return nullptr;
    // A template may carry the component already; it is added only when absent, so a copy does not
    // get a second one.
    auto* pooled = copy->GetComponent<IPooledObject>();
    if (!pooled)
        pooled = copy->AddComponent<IPooledObject>();
    // The requested kind overrides whatever the template names, because TrySendToPool picks the
    // queue by it.
    pooled->SetType(type);
    // Waiting copies are inactive; GetObject is what switches them on.
    copy->SetActive(false);
    return copy;
}

const Pool* ObjectPooler::FindPool(PolledObjectType type) const {
    auto found = pools.find(type);
    return found == pools.end() ? nullptr : &found->second;
}

Norix::SceneObject* ObjectPooler::GetObject(PolledObjectType type) {
    auto found = pools.find(type);
    if (found == pools.end()) {
        Norix::Log::Error("There is no pool of " + PolledObjectTypeName(type) + ".", this);
        return nullptr;
    }
    Pool& pool = found->second;
    Norix::SceneObject* copy = nullptr;
    if (!pool.Objects().empty()) {
        // The entry is a Ref and reads null if its copy was destroyed while waiting. It is dropped
        // from the queue either way, and a null one is made good by a new copy below.
        copy = pool.Objects().front().Get();
        pool.Objects().pop_front();
    }
    if (!copy) {
        Norix::Transform* container = pool.Container();
        if (!container) {
            Norix::Log::Error("The pool of " + PolledObjectTypeName(type) + " has lost its container.", this);
            return nullptr;
        }
        // The pool grows here: with two copies waiting, a third request makes a new one, and once
        // all three are returned the queue holds three.
        copy = MakeCopy(type, *container);
        if (!copy)
            return nullptr;
    }
    copy->SetActive(true);
    return copy;
}

bool ObjectPooler::TrySendToPool(Norix::SceneObject* obj) {
    // The object may have been destroyed while in use, so this test must come before its
    // components are touched.
    if (!Norix::IsAlive(obj)) {
        Norix::Log::Warning(ObjectIsNullFailedReturn());
        return false;
    }
    const auto* pooled = obj->GetComponent<IPooledObject>();
    if (!pooled) {
        Norix::Log::Warning(ObjectHasNoInterfaceFailedReturn(), obj);
        return false;
    }
    auto found = pools.find(pooled->Type());
    if (found == pools.end()) {
        Norix::Log::Error("There is no pool of " + PolledObjectTypeName(pooled->Type()) + ".", obj);
        return false;
    }
    auto& queue = found->second.Objects();
    // The whole queue is searched, because a copy queued twice would later be handed to two users
    // at once.
    const bool queued =
        std::any_of(queue.begin(), queue.end(),
                    [obj](const Norix::Ref<Norix::SceneObject>& entry) { return entry == obj; });
    if (queued) {
        Norix::Log::Warning(PoolContainsObject(), obj);
        return false;
    }
    // Returned copies go to the back, so the one that has waited longest is served next.
    queue.emplace_back(obj);
    obj->SetActive(false);
    return true;
}

}  // namespace ObjectPool
