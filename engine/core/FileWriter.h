// Writes files on a worker thread, in the order asked, so the frame loop never waits for the disk: whole-file
// replacements (atomic and flushed, as FileSystem::WriteText) and appends (flushed, with a size bound that
// rotates the file). Readers ask for a replacement still on its way, so what was handed over reads back at
// once. Where threads are missing (a single-threaded web build) every job runs inside the call.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Event.h"

namespace Norix {

class FileWriter {
public:
    static constexpr bool kThreadsAvailable =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        false;
#else
        true;
#endif
    // Bytes of failed appends kept for the next append to the same file; older ones are dropped beyond it.
    static constexpr std::size_t kRetainedBytes = 256 * 1024;

    // A write that could not be made: the file and the cause (the FileError's text, which names the file).
    struct Failure {
        std::string path;
        std::string message;
    };

    // The process's writer. Its worker starts with the first job; at exit it finishes the queue first.
    static FileWriter& Shared();

    // `threaded` false runs every job inside the call that queues it.
    explicit FileWriter(bool threaded = kThreadsAvailable);
    // Finishes every queued job, then ends the worker.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Queues `text` as the new whole content of `path`. A replacement of the same path that has not started
    // yet is dropped for it: only the newest content matters.
    void Replace(const std::string& path, std::string text);
    // Queues whole lines `text` to go at the end of `path` (made when missing; a last line someone else left
    // unfinished is ended first), flushed to the disk. With `rotateAt` above 0, a file that already holds
    // that many bytes is first renamed to RotatedPath(path) (replacing an older one), so the two together
    // stay near twice `rotateAt`. The text of a failed append goes with the next append to the same file (up
    // to kRetainedBytes); `failureNote` ends the warning of a failure ("; the events are kept for the next
    // one.").
    void AppendLines(const std::string& path, std::string text, std::uint64_t rotateAt = 0,
                     std::string failureNote = {});

    // The newest content handed to Replace for `path` that the file does not hold yet (still queued, being
    // written, or failed and not replaced since); none when the file is up to date.
    std::optional<std::string> PendingText(const std::string& path) const;
    // The cause of the last failed write of `path`, while no later write of it has succeeded.
    std::optional<std::string> LastFailure(const std::string& path) const;

    // Waits until every queued job has finished. For quitting and tests; never in the frame loop.
    void Flush();

    // Raised on the main thread by DeliverFailures, once per failed job, after the failure has been logged
    // as a warning.
    Event<const Failure&> WriteFailedCallback;
    // Raises WriteFailedCallback for the failures since the last call. The engine calls it every frame.
    void DeliverFailures();

    // Where Append moves a file that has reached its bound: "<path>.1".
    static std::string RotatedPath(const std::string& path);

private:
    struct Job {
        bool replace = true;
        std::string path;
        std::string text;
        std::uint64_t rotateAt = 0;
        std::uint64_t version = 0;  // of a replacement, to tell whether a newer one came since
        std::string failureNote;
    };
    struct Replacement {
        std::string text;
        std::uint64_t version = 0;
    };

    void Queue(Job job);
    void WorkerLoop();
    void Run(Job& job);
    // Records the outcome of a finished job (under the lock).
    void Finish(const Job& job, const std::optional<std::string>& failure);

    const bool threaded_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
    std::uint64_t nextVersion_ = 1;
    std::map<std::string, Replacement, std::less<>> pending_;
    std::map<std::string, std::string, std::less<>> lastFailure_;
    std::map<std::string, std::string, std::less<>> retained_;  // failed appends' text, per file
    std::vector<Failure> failures_;                             // not yet delivered
};

}  // namespace Norix
