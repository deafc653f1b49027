// Copies every engine log message, from any thread, into "Debugger.txt" in the persistent data folder, after
// a header that identifies the build, with the previous run's file (its newest 1 MiB) kept at its head when
// `keepOldVersion` is set. The log is set up once per process by the first component; after the application's
// first pause (past the component's first frame), or when it quits, no further message reaches the file.
//
// The file is written at the first message and only appended to afterwards, so a message costs time in
// proportion to its own length and a crash loses at most the message being written.
#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace General {

class DebuggerComponent final : public Norix::Component {
public:
    static constexpr const char* kFileName = "Debugger.txt";
    // Room the buffer is made with (characters).
    static constexpr std::size_t kBufferCapacity = 5000;

    // The first DebuggerComponent among the loaded scenes' objects, or null.
    static DebuggerComponent* Instance();

    // Ends this process's log set-up: the handler leaves the log and the buffer and the previous file's text
    // are dropped, so the next component created sets the log up afresh (a new engine in the same process).
    static void EndSession();

    // The file's full path, worked out on first use.
    const std::string& Path();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void VisitFields(Norix::FieldVisitor& visitor) override;

    std::string fileName = kFileName;
    std::string space = " ";  // the separator between fields
    bool state = false;       // set before the component's first frame
    std::string path;
    bool keepOldVersion = true;

private:
    void SetUp();
    static void Unsubscribe();
    // Appends one message and writes it out; runs on the thread that logged, under the log lock.
    static void HandleLog(const std::string& file, const std::string& separator,
                          const Norix::LogEntry& entry);
    // Writes the buffer to the file: whole at the session's first write, appended afterwards. On failure the
    // text stays in the buffer for the next message (the newest 1 MiB of it at most).
    static void WriteBuffer(const std::string& file, const std::string& separator);

    // Shared by every component: what is not in the file yet, the set-up's and the writers' locks (a thread
    // may take each again while holding it), the previous run's file, and whether the log is set up.
    static std::string buffer;
    static std::recursive_mutex initLock;
    static std::recursive_mutex logLock;
    static std::string oldVersion;
    static bool init;
    // The handler's registration with the log (0: none), whether the file has been written this session, and
    // whether a failure to write it has been reported since the last success.
    static int listener;
    static bool fileStarted;
    static bool failureReported;
};

}  // namespace General
