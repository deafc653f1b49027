// What the engine knows about one concrete component class: whether it has per-frame work, and which of the
// types that components are looked up by it is. Each answer is learned once per class (one dynamic_cast), so a
// lookup by type is an array read from then on. Lookups run on the main thread, as all engine object work does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Norix {

class Component;

class ComponentClass {
public:
    // The record of the concrete class T, made on first use; it sees whether T overrides Update and LateUpdate.
    template <class T>
    static const ComponentClass& Of() {
        static const ComponentClass& record = Enter(typeid(T), OverridesUpdate<T>(), OverridesLateUpdate<T>());
        return record;
    }
    // The record of the component's own class. A class never seen by Of<T>() is taken to have per-frame work.
    static const ComponentClass& OfComponent(const Component& component);

    // A small number for each type that components are looked up by (a class, a base or an interface).
    template <class T>
    static std::size_t KeyOf() {
        static const std::size_t key = NewKey(&IsInstance<std::remove_cv_t<T>>);
        return key;
    }

    const std::type_info& Type() const { return *type_; }
    bool HasUpdate() const { return hasUpdate_; }
    bool HasLateUpdate() const { return hasLateUpdate_; }

    // Whether components of this class are the looked-up type `key`; `sample` is one of them, asked only the
    // first time.
    bool Is(std::size_t key, const Component& sample) const {
        if (key < answers_.size() && answers_[key] != Answer::Unknown) return answers_[key] == Answer::Yes;
        return Learn(key, sample);
    }

    ComponentClass(const ComponentClass&) = delete;
    ComponentClass& operator=(const ComponentClass&) = delete;

private:
    enum class Answer : std::uint8_t { Unknown, No, Yes };
    using Test = bool (*)(const Component*);

    // A member function pointer names the class that declares the function, so T inherits the base's do-nothing
    // callback exactly when its pointer has the base's type. A callback the engine cannot name (not public,
    // or ambiguous) counts as overridden.
    template <class T>
    static constexpr bool OverridesUpdate() {
        return !requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
    }
    template <class T>
    static constexpr bool OverridesLateUpdate() {
        return !requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
    }
    template <class T>
    static bool IsInstance(const Component* component) {
        return dynamic_cast<const T*>(component) != nullptr;
    }

    ComponentClass(const std::type_info& type, bool hasUpdate, bool hasLateUpdate)
        : type_(&type), hasUpdate_(hasUpdate), hasLateUpdate_(hasLateUpdate) {}

    static const ComponentClass& Enter(const std::type_info& type, bool hasUpdate, bool hasLateUpdate);
    static std::size_t NewKey(Test test);
    bool Learn(std::size_t key, const Component& sample) const;

    const std::type_info* type_;
    bool hasUpdate_;
    bool hasLateUpdate_;
    mutable std::vector<Answer> answers_;  // by key
};

}  // namespace Norix
