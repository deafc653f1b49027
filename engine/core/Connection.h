// A listener registration that undoes itself: the owner of a Connection stays registered while it holds it.
#pragma once

#include <cstdint>
#include <memory>

namespace Norix {

// Identifies a lambda listener for removal.
using EventToken = std::uint64_t;

namespace detail {

EventToken NextEventToken();

// The listener list a connection removes itself from; lives exactly as long as its event.
class ListenerList {
public:
    virtual ~ListenerList() = default;
    virtual void Remove(EventToken token) = 0;
};

// Shared by a connection and its listener; a listener whose connection is gone is never called again.
struct ConnectionLink {
    bool connected = true;
};

}  // namespace detail

// Move-only. Disconnects when destroyed or assigned over. Safe in any order with its event: once the event is
// gone, disconnecting does nothing. A listener disconnected while its event is being raised is skipped by the
// rest of that raise (its owner may be going), although the raise still walks the list it began with.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::ListenerList> list, std::shared_ptr<detail::ConnectionLink> link,
               EventToken token);
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    // Takes the listener off its event now; later calls do nothing.
    void Disconnect();
    // True while the listener is registered: until Disconnect, and while the event lives.
    bool Connected() const { return link_ && !list_.expired(); }

private:
    std::weak_ptr<detail::ListenerList> list_;
    std::shared_ptr<detail::ConnectionLink> link_;
    EventToken token_ = 0;
};

}  // namespace Norix
