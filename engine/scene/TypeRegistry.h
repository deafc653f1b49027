// The process-wide registry of data-driven types: components and configuration assets created by their dotted
// type name ("Norix.BoxCollider", "Tractor.TractorConfiguration"). Each library registers its types from one
// function (e.g. RegisterSceneTypes) that the app and test fixtures call; registering again is harmless.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Asset.h"

namespace Norix {

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Makes T creatable by TypeName<T>() in data files. T needs a default constructor.
    template <class T>
    requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
    void RegisterComponent() {
        ComponentClass::Of<T>();  // so components made by name skip Update and LateUpdate they do not override
        Add(components_, TypeName<T>(), MakeEntry<T>());
    }

    template <class T>
    requires std::is_base_of_v<Asset, T> && std::is_default_constructible_v<T>
    void RegisterAsset() {
        Add(assets_, TypeName<T>(), MakeEntry<T>());
    }

    // A new component or asset of the named type, or null when the name is not registered as one.
    std::unique_ptr<Component> CreateComponent(std::string_view typeName) const;
    std::unique_ptr<Asset> CreateAsset(std::string_view typeName) const;
    bool IsComponent(std::string_view typeName) const;
    bool IsAsset(std::string_view typeName) const;

    // Whether `object` is of the named registered type or derives from it; unregistered names match the
    // object's own dotted type name only.
    bool IsA(const Object& object, std::string_view typeName) const;

    // Whether the registered component or asset type named `typeName` is T or derives from T, decided by the
    // C++ types (no name is compared but the lookup's); false for names not registered. No object is made.
    template <class T>
    bool Derives(std::string_view typeName) const {
        const Entry* entry = FindAny(typeName);
        if (!entry)
            return false;
        // A thrown pointer is caught by a handler for any unambiguous public base of its class: the portable
        // test of "U is a T" when U is known only at run time and no U exists.
        try {
            entry->throwNull();
        } catch (const T*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    // The dotted type name of the object's dynamic type ("Tractor.Body").
    std::string TypeNameOf(const Object& object) const;

private:
    struct Entry {
        std::type_index type;
        std::function<std::unique_ptr<Object>()> create;
        bool (*isA)(const Object&);
        void (*throwNull)();  // throws a null T*, for Derives
    };
    using Table = std::map<std::string, Entry, std::less<>>;

    template <class T>
    static Entry MakeEntry() {
        return Entry{
            typeid(T), [] { return std::unique_ptr<Object>(new T()); },
            [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; },
            [] { throw static_cast<T*>(nullptr); }};
    }

    TypeRegistry() = default;
    void Add(Table& table, const std::string& name, Entry entry);
    const Entry* Find(const Table& table, std::string_view name) const;
    // The component entry of that name, else the asset entry; entries are never removed, so the pointer stays
    // valid outside the lock.
    const Entry* FindAny(std::string_view name) const;

    mutable std::mutex mutex_;
    Table components_;
    Table assets_;
};

}  // namespace Norix
