/*
 * Sends each line to the chain of live captures and, unless one of them is quiet, to standard
 * error. The chain starts at g_innermost and runs through outer_; one mutex guards it while lines
 * are added and captures come and go.
 */
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_logMutex;
LogCapture* g_innermost = nullptr;
}  // namespace

void Log(std::string_view line) {
    std::lock_guard lock(g_logMutex);
    bool quiet = false;
    for (LogCapture* c = g_innermost; c; c = c->outer_) {
        c->lines_.emplace_back(line);
        // One quiet capture anywhere in the chain silences the line, even when a capture nested
        // inside it is not quiet.
        quiet = quiet || c->quiet_;
    }
    if (!quiet) {
        // Written by length, because a string_view need not end in a null character.
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    std::lock_guard lock(g_logMutex);
    outer_ = g_innermost;
    g_innermost = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_logMutex);
    // Captures end in reverse order of creation; unlink wherever this one sits to stay safe otherwise.
    for (LogCapture** p = &g_innermost; *p; p = &(*p)->outer_) {
        // p is the link that leads to this capture, be it g_innermost or another capture's outer_,
        // so one assignment serves both cases.
        if (*p == this) {
            *p = outer_;
            break;
        }
    }
}

bool LogCapture::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

int LogCapture::Count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
