// One worker, one queue: jobs run in the order they were queued (a replacement still waiting takes the newest
// text in its place), so a later save can never be overtaken by an earlier one.
#include "engine/core/FileWriter.h"

#include "engine/core/FileError.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace Norix {

// Callers hand in jobs through Replace and AppendLines, and Queue either passes them to the worker
// or runs them in the call. Run does the file work without holding mutex_, then Finish records the
// outcome under it. PendingText and LastFailure answer from those records, while failures wait in
// failures_ until DeliverFailures raises them on its caller's thread.
FileWriter& FileWriter::Shared() {
    static FileWriter shared;
    return shared;
}

FileWriter::FileWriter(bool threaded) : threaded_(threaded) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing its wait condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

std::string FileWriter::RotatedPath(const std::string& path) {
    return path + ".1";
}

void FileWriter::Replace(const std::string& path, std::string text) {
    Queue(Job{true, path, std::move(text)});
}

void FileWriter::AppendLines(const std::string& path, std::string text, std::uint64_t rotateAt,
                             std::string failureNote) {
    Queue(Job{false, path, std::move(text), rotateAt, 0, std::move(failureNote)});
}

void FileWriter::Queue(Job job) {
    std::unique_lock lock(mutex_);
    if (job.replace) {
        job.version = nextVersion_++;
        // The text is copied because the job keeps its own for writing. If version 2 arrives while
        // version 1 is being written, the entry already holds 2 and Finish for 1 leaves it alone.
        pending_[job.path] = Replacement{job.text, job.version};
        // A job being written has left queue_, so only one not yet started can be overtaken here.
        // The new text keeps the old one's place, and no wake is needed for it.
        for (Job& waiting : queue_) {
            if (waiting.replace && waiting.path == job.path) {
                waiting = std::move(job);
                return;
            }
        }
    }
    if (!threaded_) {
        // Run locks mutex_ itself, and the mutex is not recursive.
        lock.unlock();
        Run(job);
        return;
    }
    queue_.push_back(std::move(job));
    if (!worker_.joinable())
        worker_ = std::thread([this] { WorkerLoop(); });
    wake_.notify_one();
}

void FileWriter::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop: jobs still queued are run first.
        if (queue_.empty())
            return;  // stopping, and the queue is done
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so Flush cannot see an empty queue while this job is
        // unfinished.
        busy_ = true;
        lock.unlock();
        Run(job);
        lock.lock();
        busy_ = false;
        if (queue_.empty())
            idle_.notify_all();
    }
}

void FileWriter::Run(Job& job) {
    std::optional<std::string> failure;
    // Lives outside the try so that a failed append can still be retained below.
    std::string text;
    try {
        if (job.replace) {
            FileSystem::WriteText(job.path, job.text);
        } else {
            {
                std::lock_guard lock(mutex_);
                const auto kept = retained_.find(job.path);
                if (kept != retained_.end()) {
                    text = std::move(kept->second);
                    retained_.erase(kept);
                }
            }
            // Retained text goes first, which keeps the lines in the order they were handed over.
            text += job.text;
            // The size is tested before appending: with rotateAt 1000, a file of 999 bytes still
            // takes the whole text, and one of 1000 is renamed first.
            if (job.rotateAt > 0 && FileSystem::Size(job.path) >= job.rotateAt)
                FileSystem::Rename(job.path, RotatedPath(job.path));
            FileSystem::AppendText(job.path, text, {.flushToDisk = true, .wholeLines = true});
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    {
        std::lock_guard lock(mutex_);
        if (failure && !job.replace) {
            // Kept for the next append; the oldest lines go first when too much piles up.
            if (text.size() > kRetainedBytes)
                text.erase(0, text.size() - kRetainedBytes);
            retained_[job.path] = std::move(text);
        }
        Finish(job, failure);
    }
    // Outside the lock: a log listener may write files itself.
    if (failure)
        Log::Warning(*failure + job.failureNote);
}

void FileWriter::Finish(const Job& job, const std::optional<std::string>& failure) {
    if (!failure) {
        lastFailure_.erase(job.path);
        const auto pending = pending_.find(job.path);
        // Only the newest version clears the entry; an append never does, since pending_ tracks
        // replacements.
        if (job.replace && pending != pending_.end() && pending->second.version == job.version)
            pending_.erase(pending);
        return;
    }
    // A failed replacement stays pending: readers keep seeing what the file should hold.
    lastFailure_[job.path] = *failure;
    failures_.push_back(Failure{job.path, *failure});
}

std::optional<std::string> FileWriter::PendingText(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = pending_.find(path);
    if (found == pending_.end())
        return std::nullopt;
    return found->second.text;
}

std::optional<std::string> FileWriter::LastFailure(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = lastFailure_.find(path);
    if (found == lastFailure_.end())
        return std::nullopt;
    return found->second;
}

void FileWriter::Flush() {
    std::unique_lock lock(mutex_);
    // busy_ stays true until Run returns, so failures are also logged by then. Calling this on the
    // worker would wait for itself.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void FileWriter::DeliverFailures() {
    std::vector<Failure> delivered;
    {
        std::lock_guard lock(mutex_);
        if (failures_.empty())
            return;
        // Swapped out so callbacks run without the lock and may queue writes; failures recorded
        // meanwhile wait for the next call.
        delivered.swap(failures_);
    }
    for (const Failure& failure : delivered)
        WriteFailedCallback.Invoke(failure);
}

}  // namespace Norix
