// Purging keeps a multi-component list to its live members.
#include "framework/registry/RegisteredObjects.h"

namespace General::Mediator::Runtime {

void RegisteredObjects::PurgeDead() {
    std::erase_if(members_,
                  [](const RegisteredObject& member) { return member.IsEmpty() || member.IsDestroyed(); });
}

}  // namespace General::Mediator::Runtime
