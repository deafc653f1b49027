// Runs a program for a test (no shell involved) and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace NorixTest {

struct ProcessResult {
    bool started = false;  // false: the program could not be run at all
    int exitCode = -1;     // -1 when it did not exit normally
    std::string output;    // stdout and stderr together
};

class ChildProcess {
public:
    // Runs `arguments` (the program, found on PATH, then its arguments) to completion.
    static ProcessResult Run(const std::vector<std::string>& arguments);
    // Whether `program` is found on PATH.
    static bool Available(const std::string& program);
};

}  // namespace NorixTest
