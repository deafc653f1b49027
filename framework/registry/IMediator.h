// The service registry's interface: register objects by type, look them up, or search for one frame by frame.
//
// Plain objects are registered as std::shared_ptr and kept alive by the registry until another object takes
// their slot; engine objects (components) are registered by pointer and held weakly: once the engine destroys
// them they read as absent and their entry is cleared. Lookups hand out the same forms: std::shared_ptr<U>
// for plain services and Norix::Ref<U> (null once destroyed) for engine services.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/routines/Task.h"
#include "framework/registry/IMediatorInterfaces.h"
#include "framework/registry/RegisteredObject.h"
#include "framework/registry/SetMode.h"

namespace General {

// What a lookup of U hands out: Norix::Ref<U> for an engine object, std::shared_ptr<U> for a plain one.
template <class U>
using ServiceHandle =
    std::conditional_t<std::is_base_of_v<Norix::Object, U>, Norix::Ref<U>, std::shared_ptr<U>>;

class IMediator : public std::enable_shared_from_this<IMediator> {
public:
    virtual ~IMediator() = default;

    // Registers a plain object under its concrete type; the registry shares its ownership.
    // Returns the slot index (0 or more), or -1 when refused (the reason is logged).
    template <class T>
    requires(!std::is_base_of_v<Norix::Object, T>) int Add(std::shared_ptr<T> value, SetMode setMode) {
        return AddObject(Mediator::Runtime::RegisteredObject::Shared(std::move(value)),
                         MediatorInterfaceOf<T>(), Norix::TypeName<T>(), setMode);
    }

    // Registers an engine object (a component) under its concrete type; held weakly, never owned.
    // A destroyed object counts as null. Returns the slot index, or -1 when refused.
    template <class T>
    requires std::is_base_of_v<Norix::Object, T>
    int Add(T* value, SetMode setMode) {
        return AddObject(Mediator::Runtime::RegisteredObject::Weak(value), MediatorInterfaceOf<T>(),
                         Norix::TypeName<T>(), setMode);
    }

    // Looks up the live plain service U for the asker `appealType` (usually `this`; its concrete type is the
    // appeal type). True with the service in `item`; false with `item` empty.
    template <class T, class U>
    requires(!std::is_base_of_v<Norix::Object, U>) bool GetSingleComponent(const T* appealType,
                                                                           std::shared_ptr<U>& item) {
        return Find<U>(AppealTypeOf(appealType), item);
    }

    // Looks up the live engine service U; `item` reads null once the service is destroyed.
    template <class T, class U>
    requires std::is_base_of_v<Norix::Object, U>
    bool GetSingleComponent(const T* appealType, Norix::Ref<U>& item) {
        return Find<U>(AppealTypeOf(appealType), item);
    }

    // Searches for U once per frame for up to `searchTime` seconds of summed (scaled) frame time and hands
    // the service to `item` (when given). The first attempt runs inside this call, so a registered service
    // reaches `item` before the call returns. The task's result tells whether U was found; an exception from
    // `item` faults the task and never reaches the caller. The asker is read only here: when it is an engine
    // object destroyed during the search, the search ends with false and `item` is not called.
    // "Acync" (not "Async") is the name the game's code is written against; keep the spelling.
    template <class T, class U>
    Norix::Task<bool> GetSingleComponentsAcync(const T* appealType,
                                               std::function<void(ServiceHandle<U>)> item, float searchTime) {
        return Search<U>(shared_from_this(), AppealTypeOf(appealType), AskerLife(appealType), std::move(item),
                         searchTime);
    }

protected:
    // Registers `value` of kind `kind` (none: the type implements neither marker interface).
    virtual int AddObject(const Mediator::Runtime::RegisteredObject& value,
                          std::optional<IMediatorInterfaces> kind, const std::string& typeName,
                          SetMode setMode) = 0;
    // Looks up the live single component of `serviceType` for the asking type (null when there is no asker).
    virtual bool FindSingle(const std::type_info* appealType, const std::type_info& serviceType,
                            Mediator::Runtime::RegisteredObject& item) = 0;

private:
    template <class T>
    static const std::type_info* AppealTypeOf(const T* appealType) {
        if (!appealType)
            return nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            return &typeid(*appealType);
        } else {
            return &typeid(T);
        }
    }

    // A weak handle on an engine asker, so a search notices its destruction; unset for plain askers.
    template <class T>
    static Norix::Ref<const Norix::Object> AskerLife(const T* appealType) {
        if constexpr (std::is_base_of_v<Norix::Object, T>) {
            return Norix::Ref<const Norix::Object>(appealType);
        } else {
            return {};
        }
    }

    template <class U>
    bool Find(const std::type_info* appealType, ServiceHandle<U>& item) {
        item = ServiceHandle<U>{};
        Mediator::Runtime::RegisteredObject found;
        if (!FindSingle(appealType, typeid(U), found))
            return false;
        if constexpr (std::is_base_of_v<Norix::Object, U>) {
            item = Norix::Ref<U>(found.EngineAs<U>());
        } else {
            item = found.SharedAs<U>();
        }
        return true;
    }

    // `self` keeps this registry alive for the whole search, even if MC drops it meanwhile.
    template <class U>
    static Norix::Task<bool> Search(std::shared_ptr<IMediator> self, const std::type_info* appealType,
                                    Norix::Ref<const Norix::Object> asker,
                                    std::function<void(ServiceHandle<U>)> item, float searchTime) {
        if (searchTime <= 0.0f) {
            Norix::Log::Warning("Search time is zero or less than zero.");
            co_return false;
        }
        const bool engineAsker = asker.IsSet();
        float elapsed = 0.0f;
        while (true) {
            if (engineAsker && !asker)
                co_return false;
            if (elapsed > searchTime) {
                Norix::Log::Warning("Search term timed out for (" + Norix::TypeName<U>() + ").");
                co_return false;
            }
            elapsed += Norix::Time::DeltaTime();
            ServiceHandle<U> found;
            if (self->Find<U>(appealType, found)) {
                if (item)
                    item(std::move(found));
                co_return true;
            }
            co_await Norix::YieldFrame{};
        }
    }
};

}  // namespace General
