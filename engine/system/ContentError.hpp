#pragma once
// One problem found in an authored content file, as every content loader reports it.

#include <string>

namespace engine {

struct ContentError {
    std::string file;
    /// Where in the file, as a path: "LIST_ENEMY[3].eArcherMoveStyle"; empty for the file as a whole.
    std::string field;
    std::string message;

    /// "file: field: message", or "file: message" when the problem is the whole file.
    std::string ToString() const {
        std::string text = file;
        if (!field.empty()) {
            if (!text.empty()) text += ": ";
            text += field;
        }
        if (!text.empty()) text += ": ";
        text += message;
        return text;
    }
};

}  // namespace engine
