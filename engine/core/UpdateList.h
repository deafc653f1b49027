// The components that one pass of the frame calls (Start, Update or LateUpdate), in creation order. Components
// join while they have the callback due (enabled and not started; started, active, enabled and with an Update)
// and leave when that ends, so a frame costs nothing for the rest. A walk is safe against changes made by the
// callbacks: a component that leaves before its turn is skipped, one that joins ahead of the walk is called in
// its turn, one that joins behind it waits for the next walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Norix {

class Component;

class UpdateList {
public:
    // `listed` is the component's own record of being in this list; it is kept in step with the list.
    void SetListed(Component& component, bool& listed, bool wanted);
    // Calls `callback` on each listed component created before `before` (a creation order), in creation order;
    // exceptions are logged against the component.
    void Run(void (Component::*callback)(), std::uint64_t before);
    std::size_t Size() const { return entries_.size() - holes_; }

private:
    struct Entry {
        std::uint64_t order;    // the component's creation order
        Component* component;  // null once it left (a hole, removed when no walk is under way)
    };

    void Add(Component& component);
    void Remove(const Component& component);
    std::vector<Entry>::iterator Find(std::uint64_t order);
    void Compact();

    std::vector<Entry> entries_;  // by creation order
    std::size_t holes_ = 0;
    std::size_t cursor_ = 0;  // the entry being called while walking
    bool walking_ = false;
};

}  // namespace Norix
