// Null checks of engine objects: an object the engine has destroyed counts as absent. Take a Norix::Ref where
// the object may have been destroyed in an earlier frame; a raw pointer only for objects of the current
// frame.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace General {

class NorixObjectExtension {
public:
    // True when the reference is absent or the object has been destroyed.
    template <class R>
    static bool IsNull(const R& obj) {
        return StateOf(obj) != State::Alive;
    }

    // The negation of IsNull.
    template <class R>
    static bool NotNull(const R& obj) {
        return !IsNull(obj);
    }

    // Alive: false. Destroyed: the warning "Object of type {0} has been destroyed. Here is null." and true.
    // Absent: the warning "Object of type {0} is real null." and true. {0} is T's full type name.
    template <class T>
    static bool LogIfNull(const T* obj) {
        return WarnUnlessAlive(StateOf(obj), Norix::TypeName<T>());
    }
    template <class T>
    static bool LogIfNull(const Norix::Ref<T>& obj) {
        return WarnUnlessAlive(StateOf(obj), Norix::TypeName<T>());
    }

    // The same warnings as LogIfNull; true only when alive.
    template <class R>
    static bool LogNotNull(const R& obj) {
        return !LogIfNull(obj);
    }

    // Destroys the engine object when it is alive; otherwise does nothing.
    template <class T>
    requires std::is_base_of_v<Norix::Object, T>
    static void DestroyNotNull(T* obj) {
        if (NotNull(obj))
            Norix::Destroy(obj);
    }
    template <class T>
    requires std::is_base_of_v<Norix::Object, T>
    static void DestroyNotNull(const Norix::Ref<T>& obj) {
        if (NotNull(obj))
            Norix::Destroy(obj.Get());
    }

private:
    enum class State { Alive, Destroyed, Absent };

    template <class T>
    static State StateOf(const T* obj) {
        if (!obj)
            return State::Absent;
        return obj->IsDestroyed() ? State::Destroyed : State::Alive;
    }
    template <class T>
    static State StateOf(const Norix::Ref<T>& obj) {
        if (!obj.Raw())
            return State::Absent;
        return obj ? State::Alive : State::Destroyed;
    }

    static bool WarnUnlessAlive(State state, const std::string& typeName);
};

}  // namespace General
