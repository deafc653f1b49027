// posix_spawnp with stdout and stderr sent to a temporary file.
#include "tests/engine/platform/sdl/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

// Starts a program, waits for it without a time limit and returns its exit code with what it
// printed. The output goes to a file and not a pipe, so a child that prints a lot cannot block on
// a full pipe while the parent sits in waitpid. The child inherits the test's environment through
// environ.
extern char** environ;

namespace NorixTest {

ProcessResult ChildProcess::Run(const std::vector<std::string>& arguments) {
    ProcessResult result;
    // The process id keeps test programs running side by side apart. Calls within one process
    // share the name, so they must not overlap.
    const auto log =
        std::filesystem::temp_directory_path() / ("norix-child-" + std::to_string(getpid()) + ".log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Must follow the open: it copies stdout as it is at that moment, which is already the log.
    // Both streams then share one file offset and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument array has to end in a null pointer. The others point into the caller's strings,
    // which outlive the call.
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;
    result.started = true;
    int status = 0;
    // A child ended by a signal has no exit code and keeps the -1.
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    std::ifstream file(log);
    result.output.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::error_code ignored;
    std::filesystem::remove(log, ignored);
    return result;
}

bool ChildProcess::Available(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    // Empty PATH entries are skipped, and so is the whole search when PATH is unset.
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

}  // namespace NorixTest
