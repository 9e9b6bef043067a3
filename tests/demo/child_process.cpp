// SPDX-License-Identifier: MIT
#include "child_process.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace prowlr::test {

#if defined(_WIN32)

namespace {

// The arguments this suite passes hold spaces and commas but no quotes or
// backslashes, so plain double quotes are enough for the child's parser.
std::string commandLine(const std::string& program, const std::vector<std::string>& arguments) {
    std::string line = "\"" + program + "\"";
    for (const std::string& argument : arguments) line += " \"" + argument + "\"";
    return line;
}

// The C library's text mode writes "\r\n" for each "\n".
std::string withUnixLineEnds(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result += text[i];
    }
    return result;
}

}  // namespace

ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments, std::size_t memoryLimit) {
    ChildRun run;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        ADD_FAILURE() << "CreatePipe failed: " << GetLastError();
        return run;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    HANDLE job = nullptr;
    if (memoryLimit != 0) {
        job = CreateJobObjectA(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        limits.ProcessMemoryLimit = memoryLimit;
        if (job == nullptr ||
            !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            ADD_FAILURE() << "could not set up a job with a memory limit: " << GetLastError();
        }
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::string line = commandLine(program, arguments);
    PROCESS_INFORMATION process{};
    // Suspended until it is in the job, so that the limit covers its start.
    const BOOL created = CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                        job != nullptr ? CREATE_SUSPENDED : 0, nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    if (created) {
        if (job != nullptr) {
            if (!AssignProcessToJobObject(job, process.hProcess)) {
                ADD_FAILURE() << "AssignProcessToJobObject failed: " << GetLastError();
            }
            ResumeThread(process.hThread);
        }
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(process.hProcess, &status);
        // NTSTATUS error codes (0xC0000000 and up) are how Windows ends a
        // process that failed to initialise or crashed.
        run.ran = status < 0xC0000000u;
        run.exitStatus = static_cast<int>(status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else if (memoryLimit == 0) {
        ADD_FAILURE() << "could not start " << program << ": " << GetLastError();
    }
    CloseHandle(readEnd);
    if (job != nullptr) CloseHandle(job);
    run.output = withUnixLineEnds(run.output);
    return run;
}

#else

namespace {

// What the child reports when exec fails, as a shell does.
constexpr int kNotExecuted = 127;

}  // namespace

ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments, std::size_t memoryLimit) {
    ChildRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "pipe failed: " << errno;
        return run;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls from here to exec.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (memoryLimit != 0) {
            const rlimit limit{memoryLimit, memoryLimit};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(kNotExecuted);
        }
        execv(program.c_str(), argv.data());
        _exit(kNotExecuted);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        ADD_FAILURE() << "fork failed: " << errno;
        close(pipeEnds[0]);
        return run;
    }
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) run.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The dynamic loader also exits with 127 when it cannot map a library.
    run.ran = WIFEXITED(status) && WEXITSTATUS(status) != kNotExecuted;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

#endif

}  // namespace prowlr::test
