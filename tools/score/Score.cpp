/*
 * Computes a song's length in steps, adding each section's longest pattern times its repeat.
 */
#include "tools/score/Score.hpp"

#include <algorithm>

namespace score {

int Score::SectionSteps(const Section& section) const {
    int steps = 0;
    for (const std::string& name : section.patterns) {
        // A name that matches no pattern is skipped, so it adds no length.
        if (auto it = patterns.find(name); it != patterns.end()) steps = std::max(steps, it->second.lengthSteps);
    }
    return steps;
}

int Score::SongSteps() const {
    int steps = 0;
    for (const Section& section : song) steps += SectionSteps(section) * section.repeat;
    return steps;
}

}  // namespace score
