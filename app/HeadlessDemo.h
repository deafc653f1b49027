// The game's headless run until the autoplay exists: the engine's self-demo, a small scene of orbiting
// objects stepped on the manual clock, with a routine and an async task, reporting what it did.
#pragma once

namespace Tractor {

class HeadlessDemo {
public:
    // Runs `frames` frames of 1/60 s and prints the report; returns the exit code.
    static int Run(int frames);
};

}  // namespace Tractor
