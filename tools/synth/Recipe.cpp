/*
 * Works out lengths that a recipe holds only indirectly: samples from seconds, and steps from the
 * patterns its song names.
 */
#include "tools/synth/Recipe.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

std::int64_t Recipe::LengthSamples() const {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(lengthSeconds) * kSampleRate));
}

int Music::SectionSteps(const Section& section) const {
    int steps = 0;
    for (const std::string& name : section.patterns) {
        // A name with no pattern adds nothing; patterns of 8 and 16 steps give 16.
        if (auto it = patterns.find(name); it != patterns.end()) steps = std::max(steps, it->second.lengthSteps);
    }
    return steps;
}

int Music::SongSteps() const {
    int steps = 0;
    for (const Section& section : song) steps += SectionSteps(section) * section.repeat;
    return steps;
}

}  // namespace synth
