// posix_spawnp with stdout and stderr sent to a temporary file, read back when the program has ended.
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

// Runs a program as a child process and hands back its exit code and combined output. Spawn starts
// the child with its output going to a log file of its own; Collect reaps it, reads that log and
// deletes it. Run goes straight from one to the other, while RunUntil polls the growing log in
// between and then signals the child. A child can be reaped only once, so a waitpid that succeeds
// in RunUntil passes its status on to Collect.
extern char** environ;

namespace NorixTest {

namespace {

struct Spawned {
    pid_t pid = -1;
    std::filesystem::path log;
};

Spawned Spawn(const std::vector<std::string>& arguments) {
    // The process id and this counter keep log names apart: the second child of process 812 writes
    // to norix-child-812-1.log.
    static std::atomic<int> runs{0};
    Spawned spawned;
    spawned.log = std::filesystem::temp_directory_path() /
                  ("norix-child-" + std::to_string(getpid()) + "-" + std::to_string(runs++) + ".log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, spawned.log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Has to follow the open, because it copies descriptor 1 as it is by then. Both streams share
    // one file offset, so neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&spawned.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        spawned.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Waits for the program unless `ended` says it has been waited for already, with `status`.
ProcessResult Collect(const Spawned& spawned, bool ended = false, int status = 0) {
    ProcessResult result;
    result.started = true;
    // A child ended by a signal fails WIFEXITED and keeps the exit code -1.
    if ((ended || waitpid(spawned.pid, &status, 0) == spawned.pid) && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.output = ReadAll(spawned.log);
    std::error_code ignored;
    std::filesystem::remove(spawned.log, ignored);
    return result;
}

}  // namespace

ProcessResult ChildProcess::Run(const std::vector<std::string>& arguments) {
    const Spawned spawned = Spawn(arguments);
    return spawned.pid < 0 ? ProcessResult{} : Collect(spawned);
}

ProcessResult ChildProcess::RunUntil(const std::vector<std::string>& arguments, const std::string& marker,
                                     int signal, double settleSeconds, double timeoutSeconds,
                                     double pollSeconds) {
    using Clock = std::chrono::steady_clock;
    const Spawned spawned = Spawn(arguments);
    if (spawned.pid < 0)
        return ProcessResult{};
    const auto giveUp = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    // The whole log is read again each round, so a marker that arrives in two writes is still
    // found. Reaching the timeout only ends the loop: the child is signalled all the same.
    while (Clock::now() < giveUp && ReadAll(spawned.log).find(marker) == std::string::npos) {
        // With WNOHANG the call returns 0 while the child runs. If it ended early, no signal is
        // sent and secondsToExit stays 0.
        if (waitpid(spawned.pid, &status, WNOHANG) == spawned.pid)
            return Collect(spawned, true, status);
        std::this_thread::sleep_for(std::chrono::duration<double>(pollSeconds));
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
    if (waitpid(spawned.pid, &status, WNOHANG) == spawned.pid)
        return Collect(spawned, true, status);
    const Clock::time_point signalled = Clock::now();
    kill(spawned.pid, signal);
    // Waits without a time limit, so a child that ignores the signal blocks here.
    ProcessResult result = Collect(spawned);
    result.secondsToExit = std::chrono::duration<double>(Clock::now() - signalled).count();
    return result;
}

bool ChildProcess::Available(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty entry, as in "/usr/bin::/bin", is skipped.
        if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

}  // namespace NorixTest
