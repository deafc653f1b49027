// A group costs one type check per component when it is made and one per component created after.
#include "engine/core/ComponentsByType.h"

#include "engine/core/ComponentClass.h"
#include "engine/core/SceneObject.h"

namespace Norix {

// Answers searches by type from one list per key, built by a full walk on the first search. From
// then on Add and DropDestroyed keep the searched lists current, using searchedKeys_ to pass over
// slots that are still null.
const std::vector<Component*>& ComponentsByType::Of(std::size_t key,
                                                    const std::vector<std::unique_ptr<SceneObject>>& objects) {
    if (groups_.size() <= key) groups_.resize(key + 1);
    // Null means never searched. A search that finds nothing still stores an empty list, so the
    // walk is not repeated and the key enters searchedKeys_ once.
    if (!groups_[key]) {
        auto group = std::make_unique<std::vector<Component*>>();
        for (const auto& object : objects) {
            for (const auto& component : object->Components()) {
                if (!component->IsDestroyed() && component->Class().Is(key, *component))
                    group->push_back(component.get());
            }
        }
        groups_[key] = std::move(group);
        searchedKeys_.push_back(key);
    }
    return *groups_[key];
}

void ComponentsByType::Add(Component& component) {
    const ComponentClass& type = component.Class();
    for (std::size_t key : searchedKeys_) {
        if (type.Is(key, component)) groups_[key]->push_back(&component);
    }
}

void ComponentsByType::DropDestroyed() {
    // The test reads each component, so this has to run while the destroyed ones still exist.
    for (std::size_t key : searchedKeys_)
        std::erase_if(*groups_[key], [](const Component* component) { return component->IsDestroyed(); });
}

}  // namespace Norix
