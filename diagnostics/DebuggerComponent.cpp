// The handler never logs: a failure to write the file is told on stderr once, not through the log it feeds.
#include "diagnostics/DebuggerComponent.h"

#include <cstdio>
#include <ctime>

#include "diagnostics/LocalDateTime.h"
#include "diagnostics/LogFileText.h"
#include "diagnostics/ReadOnlyAttribute.h"
#include "engine/core/Engine.h"
#include "engine/core/FileError.h"
#include "engine/core/FileSystem.h"
#include "engine/core/PersistentData.h"

namespace General {

// Feeds log entries into a text file through static state that all components of the class share.
// SetUp puts the header into the buffer and registers a listener; each entry then reaches
// HandleLog, which adds a block to the buffer and lets WriteBuffer move it to the file. initLock
// covers set-up and tear-down, logLock the buffer and the file flags; where both are held,
// initLock is taken first. Unsubscribe leaves `init` set, so only EndSession makes another set-up
// possible.
std::string DebuggerComponent::buffer;
std::recursive_mutex DebuggerComponent::initLock;
std::recursive_mutex DebuggerComponent::logLock;
std::string DebuggerComponent::oldVersion;
bool DebuggerComponent::init = false;
int DebuggerComponent::listener = 0;
bool DebuggerComponent::fileStarted = false;
bool DebuggerComponent::failureReported = false;

namespace {

// The previous run's file; nothing when there is none or it cannot be read.
std::string ReadPrevious(const std::string& file) {
    try {
        return Norix::FileSystem::Exists(file) ? Norix::FileSystem::ReadText(file) : std::string();
    } catch (const Norix::FileError&) {
        return {};
    }
}

}  // namespace

DebuggerComponent* DebuggerComponent::Instance() {
    Norix::Engine* engine = Norix::Engine::CurrentOrNull();
    return engine ? engine->FindFirstComponent<DebuggerComponent>() : nullptr;
}

const std::string& DebuggerComponent::Path() {
    // The path is kept once found, so a later change of fileName does not move the file.
    if (path.empty())
        path = Norix::PersistentData::FilePath(fileName);
    return path;
}

void DebuggerComponent::Awake() {
    SetUp();
}

void DebuggerComponent::Start() {
    // Returns at once when Awake has already set the log up.
    SetUp();
    state = true;
}

// A pause before Start is ignored, because `state` is still false then. Resuming does not
// subscribe again.
void DebuggerComponent::OnApplicationPause(bool paused) {
    if (paused && state)
        Unsubscribe();
}

void DebuggerComponent::OnApplicationQuit() {
    Unsubscribe();
}

void DebuggerComponent::VisitFields(Norix::FieldVisitor& visitor) {
    ReadOnlyAttribute::Field(visitor, "fileName", fileName);
    ReadOnlyAttribute::Field(visitor, "space", space);
    ReadOnlyAttribute::Field(visitor, "state", state);
    ReadOnlyAttribute::Field(visitor, "path", path);
    Norix::Field(visitor, "keepOldVersion", keepOldVersion);
}

// The first caller's file, separator and keepOldVersion hold for the whole session, since later
// callers stop at `init`.
void DebuggerComponent::SetUp() {
    std::lock_guard initGuard(initLock);
    if (init)
        return;
    init = true;
    const std::string file = Path();
    // The old file has to be read now: the session's first write replaces it.
    if (keepOldVersion)
        oldVersion = LogFileText::KeepNewest(ReadPrevious(file), LogFileText::kOldVersionLimit, space);
    {
        std::lock_guard logGuard(logLock);
        buffer.reserve(kBufferCapacity);
        buffer += LogFileText::Header(oldVersion, space, LocalDateTime::Regional(std::time(nullptr)));
    }
    // Subscribed after the header is in place, so no message can come before it.
    const std::string separator = space;
    // The lambda holds copies and not `this`, so it does not depend on the component that set it
    // up staying alive.
    listener = Norix::Log::AddThreadedListener(
        [file, separator](const Norix::LogEntry& entry) { HandleLog(file, separator, entry); });
}

// A second call finds 0 and does nothing, as when a quit follows a pause. EndSession calls this
// with initLock already held, which the recursive mutex allows.
void DebuggerComponent::Unsubscribe() {
    std::lock_guard initGuard(initLock);
    if (listener == 0)
        return;
    Norix::Log::RemoveListener(listener);
    listener = 0;
}

void DebuggerComponent::EndSession() {
    std::lock_guard initGuard(initLock);
    Unsubscribe();
    std::lock_guard logGuard(logLock);
    buffer.clear();
    oldVersion.clear();
    init = false;
    fileStarted = false;
    failureReported = false;
}

void DebuggerComponent::HandleLog(const std::string& file, const std::string& separator,
                                  const Norix::LogEntry& entry) {
    std::lock_guard logGuard(logLock);
    buffer += LogFileText::Message(entry, separator, LocalDateTime::Invariant(std::time(nullptr)));
    WriteBuffer(file, separator);
}

void DebuggerComponent::WriteBuffer(const std::string& file, const std::string& separator) {
    try {
        if (fileStarted) {
            Norix::FileSystem::AppendText(file, buffer);
        } else {
            Norix::FileSystem::WriteText(file, buffer);
            fileStarted = true;
        }
        // Reached only when the write did not throw, so failed text stays and goes out ahead of
        // the next message.
        buffer.clear();
        failureReported = false;
    } catch (const Norix::FileError& error) {
        if (!failureReported)
            std::fprintf(stderr, "[Warning] %s; its messages are kept until it can be written.\n",
                         error.what());
        failureReported = true;
        if (buffer.size() > LogFileText::kOldVersionLimit)
            buffer = LogFileText::KeepNewest(buffer, LogFileText::kOldVersionLimit, separator);
    }
}

}  // namespace General
