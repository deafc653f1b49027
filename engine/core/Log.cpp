// One process-wide sink. The lock guards the listener lists and the cross-thread queue, never a listener call
// on the main thread, so a listener may log. A threaded listener may log too: what it logs waits in its
// thread's queue until the message being delivered has reached every listener, so delivery never re-enters
// the lock that serialises threaded listeners.
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace Norix {

namespace {

struct Sink {
    std::mutex mutex;        // lists and pending queue
    std::mutex threadedMutex;  // serialises threaded listener calls
    std::vector<std::pair<int, Log::Listener>> listeners;
    std::vector<std::pair<int, Log::Listener>> threaded;
    std::vector<LogEntry> pending;
    std::thread::id mainThread = std::this_thread::get_id();
    int nextId = 1;
    std::atomic<bool> echo{true};
    std::atomic<int> echoLevel{0};
};

Sink& GetSink() {
    static Sink sink;
    return sink;
}

void Echo(const LogEntry& entry) {
    Sink& sink = GetSink();
    if (!sink.echo || static_cast<int>(entry.level) < sink.echoLevel) return;
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.level), entry.message.c_str());
}

void Deliver(const LogEntry& entry) {
    Sink& sink = GetSink();
    std::vector<std::pair<int, Log::Listener>> listeners;
    {
        std::lock_guard lock(sink.mutex);
        listeners = sink.listeners;
    }
    for (auto& [id, listener] : listeners) listener(entry);
}

// Whether this thread is inside a threaded listener, and what it logged there.
struct ThreadDelivery {
    bool active = false;
    std::vector<LogEntry> nested;
};

ThreadDelivery& CurrentDelivery() {
    thread_local ThreadDelivery delivery;
    return delivery;
}

// Marks the thread as delivering for one pass over the threaded listeners, whatever way the pass ends.
class DeliveryScope {
public:
    DeliveryScope() { CurrentDelivery().active = true; }
    ~DeliveryScope() { CurrentDelivery().active = false; }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
};

void DeliverThreaded(const std::vector<std::pair<int, Log::Listener>>& threaded, const LogEntry& entry) {
    if (threaded.empty()) return;
    std::lock_guard lock(GetSink().threadedMutex);
    DeliveryScope scope;
    for (const auto& [id, listener] : threaded) listener(entry);
}

// Hands one message to the threaded listeners, then to the main-thread ones (at once on the main thread,
// else at the next DispatchPending).
void Dispatch(const LogEntry& entry) {
    Sink& sink = GetSink();
    std::vector<std::pair<int, Log::Listener>> threaded;
    bool onMain;
    {
        std::lock_guard lock(sink.mutex);
        threaded = sink.threaded;
        onMain = std::this_thread::get_id() == sink.mainThread;
        if (!onMain) sink.pending.push_back(LogEntry{entry.level, entry.message, entry.stackTrace, nullptr});
    }
    DeliverThreaded(threaded, entry);
    if (onMain) Deliver(entry);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "Log";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Assert: return "Assert";
        case LogLevel::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(const std::string& message, const Object* context) { Write(LogLevel::Log, message, {}, context); }
void Log::Warning(const std::string& message, const Object* context) {
    Write(LogLevel::Warning, message, {}, context);
}
void Log::Error(const std::string& message, const Object* context) { Write(LogLevel::Error, message, {}, context); }
void Log::Assert(const std::string& message, const Object* context) {
    Write(LogLevel::Assert, message, {}, context);
}
void Log::Exception(const std::exception& error, const Object* context) {
    Write(LogLevel::Exception, error.what(), {}, context);
}

void Log::Exception(std::exception_ptr error, const Object* context) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e, context);
    } catch (...) {
        Write(LogLevel::Exception, "Unknown exception", {}, context);
    }
}

void Log::Write(LogLevel level, const std::string& message, const std::string& stackTrace, const Object* context) {
    const LogEntry entry{level, message, stackTrace, context};
    Echo(entry);
    ThreadDelivery& delivery = CurrentDelivery();
    if (delivery.active) {
        // Logged by a threaded listener: delivered after the message in hand, when its context may be gone.
        delivery.nested.push_back(LogEntry{level, message, stackTrace, nullptr});
        return;
    }
    Dispatch(entry);
    while (!delivery.nested.empty()) {
        const LogEntry next = std::move(delivery.nested.front());
        delivery.nested.erase(delivery.nested.begin());
        Dispatch(next);
    }
}

int Log::AddListener(Listener listener) {
    Sink& sink = GetSink();
    std::lock_guard lock(sink.mutex);
    const int id = sink.nextId++;
    sink.listeners.emplace_back(id, std::move(listener));
    return id;
}

int Log::AddThreadedListener(Listener listener) {
    Sink& sink = GetSink();
    std::lock_guard lock(sink.mutex);
    const int id = sink.nextId++;
    sink.threaded.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    Sink& sink = GetSink();
    std::lock_guard lock(sink.mutex);
    std::erase_if(sink.listeners, [id](const auto& l) { return l.first == id; });
    std::erase_if(sink.threaded, [id](const auto& l) { return l.first == id; });
}

void Log::SetMainThread() {
    Sink& sink = GetSink();
    std::lock_guard lock(sink.mutex);
    sink.mainThread = std::this_thread::get_id();
}

void Log::DispatchPending() {
    Sink& sink = GetSink();
    std::vector<LogEntry> pending;
    {
        std::lock_guard lock(sink.mutex);
        pending.swap(sink.pending);
    }
    for (const LogEntry& entry : pending) Deliver(entry);
}

void Log::SetEcho(bool echo) { GetSink().echo = echo; }
void Log::SetEchoLevel(LogLevel level) { GetSink().echoLevel = static_cast<int>(level); }

LogCapture::LogCapture() {
    listener_ = Log::AddThreadedListener([this](const LogEntry& entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(LogEntry{entry.level, entry.message, entry.stackTrace, nullptr});
    });
}

LogCapture::~LogCapture() { Log::RemoveListener(listener_); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> messages;
    for (const auto& e : entries_) {
        if (e.level == level) messages.push_back(e.message);
    }
    return messages;
}

bool LogCapture::Contains(LogLevel level, const std::string& message) const { return Count(level, message) > 0; }

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}

std::size_t LogCapture::Count(LogLevel level, const std::string& message) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.level == level && e.message == message;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace Norix
