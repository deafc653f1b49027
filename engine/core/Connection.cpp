// The link flag stops calls at once; the removal keeps the event's list from growing. Event tokens are unique
// for the whole process.
#include "engine/core/Connection.h"

#include <atomic>
#include <utility>

namespace Norix {

EventToken detail::NextEventToken() {
    static std::atomic<EventToken> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Connection::Connection(std::weak_ptr<detail::ListenerList> list, std::shared_ptr<detail::ConnectionLink> link,
                       EventToken token)
    : list_(std::move(list)), link_(std::move(link)), token_(token) {}

Connection::Connection(Connection&& other) noexcept
    : list_(std::move(other.list_)), link_(std::move(other.link_)), token_(std::exchange(other.token_, 0)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        Disconnect();
        list_ = std::move(other.list_);
        link_ = std::move(other.link_);
        token_ = std::exchange(other.token_, 0);
    }
    return *this;
}

void Connection::Disconnect() {
    if (!link_)
        return;
    link_->connected = false;
    link_.reset();
    if (const std::shared_ptr<detail::ListenerList> list = list_.lock())
        list->Remove(token_);
    list_.reset();
    token_ = 0;
}

}  // namespace Norix
