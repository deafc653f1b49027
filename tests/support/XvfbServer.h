// A virtual X server for window tests: started on a free display for the life of the object.
#pragma once

#include <sys/types.h>

#include <string>

namespace NorixTest {

class XvfbServer {
public:
    // Starts Xvfb with one screen of `width` x `height` at 24 bits.
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Started() const { return !display_.empty(); }
    // Why it could not start.
    const std::string& Failure() const { return failure_; }
    // ":N"
    const std::string& Display() const { return display_; }
    // Points SDL windows opened by this process at this server (DISPLAY and SDL_VIDEODRIVER); nothing when
    // it did not start.
    void UseForSdlWindows() const;

private:
    pid_t process_ = -1;
    std::string display_;
    std::string failure_;
};

}  // namespace NorixTest
