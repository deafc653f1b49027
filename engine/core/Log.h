// The engine log: levelled messages with an optional context object, copied to listeners and to stderr.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Norix {

class Object;

enum class LogLevel : std::uint8_t { Log, Warning, Error, Assert, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Log;
    std::string message;
    std::string stackTrace;
    const Object* context = nullptr;  // only valid while the message is delivered
};

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Info(const std::string& message, const Object* context = nullptr);
    static void Warning(const std::string& message, const Object* context = nullptr);
    static void Error(const std::string& message, const Object* context = nullptr);
    static void Assert(const std::string& message, const Object* context = nullptr);
    static void Exception(const std::exception& error, const Object* context = nullptr);
    static void Exception(std::exception_ptr error, const Object* context = nullptr);
    static void Write(LogLevel level, const std::string& message, const std::string& stackTrace = {},
                      const Object* context = nullptr);

    // Main-thread listeners get messages logged on the main thread at once and others at DispatchPending.
    static int AddListener(Listener listener);
    // Threaded listeners are called on whichever thread logs, serialised by the log's lock. A message a
    // threaded listener logs reaches every listener (itself too) after the current one, without its context.
    static int AddThreadedListener(Listener listener);
    static void RemoveListener(int id);

    // Marks the calling thread as the main thread (the engine does this when it is created).
    static void SetMainThread();
    // Delivers messages that other threads logged to the main-thread listeners.
    static void DispatchPending();

    // Whether messages are echoed to stderr (on by default; tests and the headless game may turn it off).
    static void SetEcho(bool echo);
    // Lowest level echoed to stderr.
    static void SetEchoLevel(LogLevel level);
};

// Records every message logged while it lives; tests assert on exact texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, const std::string& message) const;
    std::size_t Count(LogLevel level) const;
    std::size_t Count(LogLevel level, const std::string& message) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int listener_;
};

}  // namespace Norix
