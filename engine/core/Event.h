// Multicast events: add and remove replace the listener list whole, so a raise calls the list it began with.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Connection.h"

namespace Norix {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // A copy starts with the same listeners; connections stay with the original.
    Event(const Event& other) : list_(other.list_ ? std::make_shared<List>(other.list_->listeners) : nullptr) {}
    Event& operator=(const Event& other) {
        if (this != &other)
            list_ = other.list_ ? std::make_shared<List>(other.list_->listeners) : nullptr;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Adds `callback` for as long as the returned connection is held (it disconnects when destroyed).
    [[nodiscard]] Connection Connect(Callback callback) {
        auto link = std::make_shared<detail::ConnectionLink>();
        const EventToken token = Add([link, callback = std::move(callback)](Args... args) {
            if (link->connected)
                callback(args...);
        });
        return Connection(list_, std::move(link), token);
    }

    // Adds target->method for as long as the returned connection is held.
    template <class C>
    [[nodiscard]] Connection Connect(C* target, void (C::*method)(Args...)) {
        return Connect([target, method](Args... args) { (target->*method)(args...); });
    }

    // Adds a callback; remove it later with the returned token.
    EventToken Add(Callback callback) {
        const EventToken token = detail::NextEventToken();
        Append(Listener{std::move(callback), nullptr, {}, token});
        return token;
    }

    // Adds target->method; removed by the same target and method.
    template <class C>
    void Add(C* target, void (C::*method)(Args...)) {
        Append(Listener{[target, method](Args... args) { (target->*method)(args...); }, target, Key(method), 0});
    }

    // Removes the last added listener with this target and method; unknown listeners are ignored.
    template <class C>
    void Remove(C* target, void (C::*method)(Args...)) {
        if (list_)
            list_->Remove(target, Key(method));
    }

    void Remove(EventToken token) {
        if (list_)
            list_->Remove(token);
    }

    void Clear() {
        if (list_)
            list_->listeners.reset();
    }

    // Calls every listener present when the raise began, in the order they were added.
    void Invoke(Args... args) const {
        if (!list_)
            return;
        const std::shared_ptr<const Listeners> snapshot = list_->listeners;
        if (!snapshot)
            return;
        for (const Listener& listener : *snapshot)
            listener.callback(args...);
    }

    std::size_t Count() const { return list_ && list_->listeners ? list_->listeners->size() : 0; }
    bool HasListeners() const { return Count() != 0; }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Listener {
        Callback callback;
        const void* target;
        MethodKey method;
        EventToken token;
    };
    using Listeners = std::vector<Listener>;

    // The listeners, shared with the connections that may remove themselves; made by the first Add.
    struct List final : detail::ListenerList {
        List() = default;
        explicit List(std::shared_ptr<const Listeners> copied) : listeners(std::move(copied)) {}

        void Remove(EventToken token) override {
            RemoveLast([token](const Listener& l) { return l.token == token; });
        }
        void Remove(const void* target, const MethodKey& method) {
            RemoveLast([&](const Listener& l) { return l.target == target && l.method == method; });
        }

        template <class Match>
        void RemoveLast(Match match) {
            if (!listeners)
                return;
            for (std::size_t i = listeners->size(); i-- > 0;) {
                if (match((*listeners)[i])) {
                    auto next = std::make_shared<Listeners>(*listeners);
                    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                    listeners = next->empty() ? nullptr : std::move(next);
                    return;
                }
            }
        }

        std::shared_ptr<const Listeners> listeners;  // replaced whole by every change
    };

    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void Append(Listener listener) {
        if (!list_)
            list_ = std::make_shared<List>();
        const std::shared_ptr<const Listeners>& current = list_->listeners;
        auto next = current ? std::make_shared<Listeners>(*current) : std::make_shared<Listeners>();
        next->push_back(std::move(listener));
        list_->listeners = std::move(next);
    }

    std::shared_ptr<List> list_;
};

}  // namespace Norix
