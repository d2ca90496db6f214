#pragma once
// Running a program with an argument vector (no shell) and waiting for it.

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace game::testing {

/// The program's exit code, or -1 when it could not be started or did not exit normally.
inline int RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace game::testing
