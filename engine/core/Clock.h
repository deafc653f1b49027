// Time sources for the frame loop: the real steady clock, or a manual clock that tests and headless runs drive.
#pragma once

#include <chrono>

namespace Norix {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock was created.
    virtual double Now() const = 0;
    // Called by Engine::Step with the frame's unscaled seconds; a manual clock moves by them.
    virtual void OnStep(double /*seconds*/) {}
};

class RealClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Moves only when stepped or advanced, so every timing in a test is exact.
class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void OnStep(double seconds) override { now_ += seconds; }
    // Moves time without a frame (a long stall, a background wait).
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace Norix
