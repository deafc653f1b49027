// An index-addressed list of object slots with a map from concrete type to its ComponentData. Slots are only
// ever appended, never shifted or compacted, so an index once handed out always denotes the same slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/registry/ComponentData.h"

namespace General::Mediator::Runtime {

template <class Slot>
class BaseComponentList {
public:
    explicit BaseComponentList(std::size_t capacity) { slots_.reserve(capacity); }

    // The content of the type's slot, or null when the type has no entry.
    const Slot* operator[](std::type_index type) const {
        auto entry = componentsList_.find(type);
        return entry == componentsList_.end() ? nullptr
                                              : &slots_[static_cast<std::size_t>(entry->second.Index)];
    }

    // Concrete type to its entry; entries are never erased.
    const std::unordered_map<std::type_index, ComponentData>& ComponentsList() const {
        return componentsList_;
    }
    std::size_t SlotCount() const { return slots_.size(); }

protected:
    // The type's entry, or null when the type has never been registered.
    const ComponentData* Entry(std::type_index type) const {
        auto entry = componentsList_.find(type);
        return entry == componentsList_.end() ? nullptr : &entry->second;
    }
    void SetEntry(std::type_index type, ComponentData data) { componentsList_.insert_or_assign(type, data); }

    // Appends a slot and returns its index.
    std::int32_t Append(Slot slot) {
        slots_.push_back(std::move(slot));
        return static_cast<std::int32_t>(slots_.size() - 1);
    }
    Slot& At(std::int32_t index) { return slots_[static_cast<std::size_t>(index)]; }

    // Empties one slot.
    void Remove(std::int32_t index) { At(index) = Slot{}; }

    // Empties the slot of `data`, clears the caller's `object` and stores `data` back as no longer existing.
    void RemoveType(std::type_index type, Slot& object, ComponentData data) {
        Remove(data.Index);
        object = Slot{};
        data.IsExist = false;
        SetEntry(type, data);
    }

private:
    std::vector<Slot> slots_;
    std::unordered_map<std::type_index, ComponentData> componentsList_;
};

}  // namespace General::Mediator::Runtime
