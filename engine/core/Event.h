// Multicast events: add and remove replace the listener list whole, so a raise calls the list it began with.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Norix {

// Identifies a lambda listener for removal.
using EventToken = std::uint64_t;

namespace detail {
EventToken NextEventToken();
}

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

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
        const auto key = Key(method);
        RemoveLast([&](const Listener& l) { return l.target == target && l.method == key; });
    }

    void Remove(EventToken token) {
        RemoveLast([token](const Listener& l) { return l.token == token; });
    }

    void Clear() { listeners_.reset(); }

    // Calls every listener present when the raise began, in the order they were added.
    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = listeners_;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) listener.callback(args...);
    }

    std::size_t Count() const { return listeners_ ? listeners_->size() : 0; }
    bool HasListeners() const { return Count() != 0; }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Listener {
        Callback callback;
        const void* target;
        MethodKey method;
        EventToken token;
    };
    using List = std::vector<Listener>;

    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void Append(Listener listener) {
        auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
        next->push_back(std::move(listener));
        listeners_ = std::move(next);
    }

    template <class Match>
    void RemoveLast(Match match) {
        if (!listeners_) return;
        for (std::size_t i = listeners_->size(); i-- > 0;) {
            if (match((*listeners_)[i])) {
                auto next = std::make_shared<List>(*listeners_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                listeners_ = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> listeners_;
};

}  // namespace Norix
