// Runs a program for a test (no shell involved) and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace NorixTest {

struct ProcessResult {
    bool started = false;        // false: the program could not be run at all
    int exitCode = -1;           // -1 when it did not exit normally
    std::string output;          // stdout and stderr together
    double secondsToExit = 0.0;  // RunUntil: from the signal to the end
};

class ChildProcess {
public:
    // Runs `arguments` (the program, found on PATH, then its arguments) to completion.
    static ProcessResult Run(const std::vector<std::string>& arguments);
    // Runs `arguments` until its output shows `marker` (or `timeoutSeconds` have passed) and `settleSeconds`
    // more, then sends it `signal` and waits for it to end. The output is looked at every `pollSeconds`.
    static ProcessResult RunUntil(const std::vector<std::string>& arguments, const std::string& marker,
                                  int signal, double settleSeconds, double timeoutSeconds = 60.0,
                                  double pollSeconds = 0.02);
    // Whether `program` is found on PATH.
    static bool Available(const std::string& program);
};

}  // namespace NorixTest
