// Instance ids come from one process-wide counter.
#include "engine/core/Object.h"

#include <atomic>

namespace Norix {

namespace {
// Gives objects their ids and a shared life flag, which destruction turns false so that handles
// read as null.
std::atomic<std::uint64_t> g_nextInstanceId{1};
}

Object::Object()
    : instanceId_(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      life_(std::make_shared<detail::ObjectLife>()) {}

Object::~Object() { life_->alive = false; }

void Object::DestroyNow() { MarkDestroyed(); }

void Destroy(Object* object) {
    // Makes a second Destroy do nothing.
    if (!IsAlive(object)) return;
    object->DestroyNow();
}

}  // namespace Norix
