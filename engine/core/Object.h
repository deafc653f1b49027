// The base of every engine object (scene objects, components, assets) and the weak handle that game code holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Norix {

namespace detail {
// Shared between an object and its handles; `alive` turns false the moment the object is destroyed.
struct ObjectLife {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Unique for the process, never reused.
    std::uint64_t InstanceId() const { return instanceId_; }
    // True from the moment Destroy is called, although memory lives until the end of the frame.
    bool IsDestroyed() const { return !life_->alive; }

    const std::shared_ptr<detail::ObjectLife>& Life() const { return life_; }

protected:
    // Marks the object destroyed; subclasses run their callbacks first. Called once.
    virtual void DestroyNow();
    void MarkDestroyed() { life_->alive = false; }

private:
    friend void Destroy(Object* object);
    std::string name_;
    std::uint64_t instanceId_;
    std::shared_ptr<detail::ObjectLife> life_;
};

// Destroys at once: the object is disabled, gets its destroy callback and reads as destroyed. Null is ignored.
void Destroy(Object* object);

// True when the pointer is set and the object has not been destroyed.
inline bool IsAlive(const Object* object) { return object && !object->IsDestroyed(); }

// A weak handle: reads as null once the object is destroyed. Never owns.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object) life_ = LifeOf(object);
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : object_(other.Raw()), life_(other.LifeHandle()) {}

    // The object, or null when unset or destroyed.
    T* Get() const { return life_ && life_->alive ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return life_ != nullptr; }
    void Reset() {
        object_ = nullptr;
        life_.reset();
    }

    // The pointer as stored, even after destruction (identity only; never dereference it then).
    T* Raw() const { return object_; }
    const std::shared_ptr<detail::ObjectLife>& LifeHandle() const { return life_; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.Get() == b.Get();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    static std::shared_ptr<detail::ObjectLife> LifeOf(U* object) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return object->Life();
        } else {
            // Interfaces that engine objects implement.
            const Object* engineObject = dynamic_cast<const Object*>(object);
            return engineObject ? engineObject->Life() : nullptr;
        }
    }

    T* object_ = nullptr;
    std::shared_ptr<detail::ObjectLife> life_;
};

}  // namespace Norix
