// SIGINT and SIGTERM as a request to quit: the first one only sets a flag that the frame loop reads, so the
// application is told it quits (and saves) once and the loop ends at the next frame; a second one ends the
// process at once, as by default. Process-wide; installed by the front end that runs the loop.
#pragma once

namespace Norix {

class QuitSignal {
public:
    // Takes over SIGINT and SIGTERM and forgets any signal received before.
    static void Install();
    // Whether one of them has arrived since Install.
    static bool Requested();
    // The signal's number, 0 while none has arrived.
    static int Number();
    // The exit status a shell expects of a process ended by the signal (128 + its number); 0 without one.
    static int ExitStatus();
};

}  // namespace Norix
