// SPDX-License-Identifier: MIT
// Runs a program as a child process and collects what it writes to standard
// output, optionally under a memory limit, so that prowlr can be tested as a
// user meets it: a command line in, text and an exit status out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace prowlr::test {

struct ChildRun {
    // False when the program never got to run its own code: it could not be
    // started, or its loader gave up (under a memory limit, typically), or it
    // was killed.
    bool ran = false;
    int exitStatus = -1;
    // Standard output, lines ending in "\n" on every platform.
    std::string output;
};

// memoryLimit, when not zero, caps the child's memory: its address space on
// POSIX (setrlimit before exec), its committed memory on Windows (a job
// object).
ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  std::size_t memoryLimit = 0);

}  // namespace prowlr::test
