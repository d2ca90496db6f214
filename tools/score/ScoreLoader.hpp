#pragma once
// Reads a score (content/music/<name>.json) through the shared content reader; every problem is reported with the
// file and the field, and a score with any problem is refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/score/Score.hpp"

namespace score {

struct ScoreLoadResult {
    std::optional<Score> score;
    std::vector<std::string> errors;
};

/// sourceName names the file in messages; the score's name is its stem.
ScoreLoadResult ParseScore(std::string_view jsonText, const std::string& sourceName);
ScoreLoadResult LoadScoreFile(const std::filesystem::path& file);

/// The General MIDI percussion key of a drum name ("kick", "snare", "hat", ...), or -1.
int DrumKey(std::string_view name);

}  // namespace score
