// The engine's components grouped by the types they are searched by, so a search of every loaded scene for a
// type walks only the components of that type. A type's group is made on its first search and kept up to
// date as components come and go.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Norix {

class Component;
class SceneObject;

class ComponentsByType {
public:
    // The components that are the looked-up type `key` (ComponentClass::KeyOf), in no set order, including
    // ones destroyed this frame; made from `objects` the first time.
    const std::vector<Component*>& Of(std::size_t key, const std::vector<std::unique_ptr<SceneObject>>& objects);
    // A new component joins the group of every searched type it is.
    void Add(Component& component);
    // Drops destroyed components before their memory is released.
    void DropDestroyed();

private:
    std::vector<std::unique_ptr<std::vector<Component*>>> groups_;  // by key; null until searched
    std::vector<std::size_t> searchedKeys_;
};

}  // namespace Norix
