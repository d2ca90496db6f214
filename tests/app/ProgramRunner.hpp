#pragma once
// Runs the game program as a separate process, as a player's shell would, and collects its exit code and the
// lines it wrote to standard error (and, when asked, to standard output).

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

struct Outcome {
    int exitCode = -1;  // -1: did not exit normally
    std::vector<std::string> errorLines;
    std::vector<std::string> outputLines;
};

/// `outputFile` empty: standard output goes nowhere. `contentDir` given: the program reads its content there.
inline Outcome RunProgram(std::vector<std::string> arguments, const std::filesystem::path& errorFile,
                          const std::filesystem::path& outputFile = {}, const std::filesystem::path& contentDir = {}) {
    arguments.insert(arguments.begin(), SPEARSTAND_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        const int out = outputFile.empty() ? ::open("/dev/null", O_WRONLY)
                                           : ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::alarm(60);  // a value taken for a good one must not leave a game running for ever
        if (!contentDir.empty()) ::setenv("SPEARSTAND_CONTENT_DIR", contentDir.c_str(), 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    std::ifstream in(errorFile);
    for (std::string line; std::getline(in, line);) outcome.errorLines.push_back(line);
    if (!outputFile.empty()) {
        std::ifstream printed(outputFile);
        for (std::string line; std::getline(printed, line);) outcome.outputLines.push_back(line);
    }
    return outcome;
}

}  // namespace testsupport
