// Xvfb reports the display it chose on a pipe (-displayfd), so tests never collide on a display number.
#include "tests/support/XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

// Starts Xvfb as a child process, learns its display number through a pipe and stops it again on
// destruction. The constructor sets the display name only as its last step, so each earlier return
// leaves the object not started, with a reason in the failure text. UseForSdlWindows then puts the
// name into this process's environment.
extern char** environ;

namespace NorixTest {

XvfbServer::XvfbServer(int width, int height) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        failure_ = "no pipe for Xvfb";
        return;
    }
    const std::string fd = std::to_string(pipeEnds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", fd,          "-screen",
                                          "0",    screen,       "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    const int spawned = posix_spawnp(&process_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, an Xvfb that dies early shows up as end of
    // file instead of a full wait.
    close(pipeEnds[1]);
    if (spawned != 0) {
        // Keeps the destructor from signalling a process that was never started.
        process_ = -1;
        close(pipeEnds[0]);
        failure_ = std::string("Xvfb cannot be run: ") + std::strerror(spawned);
        return;
    }
    pollfd reader{pipeEnds[0], POLLIN, 0};
    std::string number;
    char buffer[16];
    // The number may come in pieces, so reading goes on until the newline. The 10 s limit applies
    // to each wait.
    while (poll(&reader, 1, 10000) > 0) {
        const ssize_t read = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (read <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(read));
        if (number.find('\n') != std::string::npos)
            break;
    }
    close(pipeEnds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
        number.pop_back();
    if (number.empty()) {
        // The process id stays set here, so the destructor still stops this Xvfb.
        failure_ = "Xvfb did not report a display within 10 s";
        return;
    }
    // A report of "99" and a newline becomes ":99".
    display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    // kill with 0 or -1 would reach a whole group of processes instead of one child.
    if (process_ <= 0)
        return;
    kill(process_, SIGTERM);
    int status = 0;
    // Reaps the child, so no zombie is left behind.
    waitpid(process_, &status, 0);
}

void XvfbServer::UseForSdlWindows() const {
    if (!Started())
        return;
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

}  // namespace NorixTest
