#pragma once
// What every content loader promises whatever it is fed, checked by each content fuzz target: it gives a record
// or errors, never both and never neither, and every error names the file it was asked to read.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/ContentError.hpp"

namespace fuzzcheck {

[[noreturn]] inline void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "content loader broke its promise: %s: %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

inline void Expect(bool loaded, std::size_t errorCount, std::string_view firstError) {
    if (loaded && errorCount != 0) Fail("a record and errors", firstError);
    if (!loaded && errorCount == 0) Fail("neither a record nor an error", "");
}

inline void RecordOrErrors(bool loaded, const std::vector<engine::ContentError>& errors, std::string_view file) {
    Expect(loaded, errors.size(), errors.empty() ? std::string() : errors.front().ToString());
    for (const engine::ContentError& error : errors) {
        if (error.file != file) Fail("an error naming another file", error.ToString());
        if (error.message.empty()) Fail("an error without a message", error.ToString());
    }
}

inline void RecordOrErrors(bool loaded, const std::vector<std::string>& errors, std::string_view file) {
    Expect(loaded, errors.size(), errors.empty() ? std::string_view() : std::string_view(errors.front()));
    for (const std::string& error : errors) {
        if (!std::string_view(error).starts_with(file)) Fail("an error naming another file", error);
    }
}

}  // namespace fuzzcheck
