// One process-wide sink. The lock guards the listener lists and the cross-thread queue, never a listener call
// on the main thread, so a listener may log.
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
    LogEntry entry{level, message, stackTrace, context};
    Sink& sink = GetSink();
    Echo(entry);
    std::vector<std::pair<int, Listener>> threaded;
    bool onMain;
    {
        std::lock_guard lock(sink.mutex);
        threaded = sink.threaded;
        onMain = std::this_thread::get_id() == sink.mainThread;
        if (!onMain) sink.pending.push_back(LogEntry{level, message, stackTrace, nullptr});
    }
    if (!threaded.empty()) {
        std::lock_guard lock(sink.threadedMutex);
        for (auto& [id, listener] : threaded) listener(entry);
    }
    if (onMain) Deliver(entry);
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
