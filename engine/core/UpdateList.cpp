// Leaving only blanks the entry, so an index walk never shifts under the component being called; joining
// inserts in creation order and moves the walk's cursor along when the insertion lands at or before it.
#include "engine/core/UpdateList.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"

namespace Norix {

void UpdateList::SetListed(Component& component, bool& listed, bool wanted) {
    if (listed == wanted) return;
    listed = wanted;
    if (wanted)
        Add(component);
    else
        Remove(component);
}

void UpdateList::Run(void (Component::*callback)(), std::uint64_t before) {
    assert(!walking_ && "update lists are not walked re-entrantly");
    Compact();
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size() && entries_[cursor_].order < before; ++cursor_) {
        if (Component* component = entries_[cursor_].component)
            detail::Guarded(component, [component, callback] { (component->*callback)(); });
    }
    walking_ = false;
}

std::vector<UpdateList::Entry>::iterator UpdateList::Find(std::uint64_t order) {
    return std::lower_bound(entries_.begin(), entries_.end(), order,
                            [](const Entry& entry, std::uint64_t wanted) { return entry.order < wanted; });
}

void UpdateList::Add(Component& component) {
    const auto at = Find(component.order_);
    if (at != entries_.end() && at->order == component.order_) {  // its hole is still there
        at->component = &component;
        --holes_;
        return;
    }
    const auto index = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, Entry{component.order_, &component});
    if (walking_ && index <= cursor_) ++cursor_;
}

void UpdateList::Remove(const Component& component) {
    const auto at = Find(component.order_);
    const bool found = at != entries_.end() && at->component == &component;
    assert(found && "a component leaves only a list it is in");
    if (!found) return;
    at->component = nullptr;
    ++holes_;
}

void UpdateList::Compact() {
    if (holes_ == 0 || walking_) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.component == nullptr; });
    holes_ = 0;
}

}  // namespace Norix
