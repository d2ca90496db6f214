/*
 * Joins the steps into one text, whether they come as a string or as an array of bars, then splits
 * it at white space.
 */
#include "tools/synth/StepTokens.hpp"

#include <sstream>

namespace synth {

std::vector<std::string> ReadStepTokens(engine::JsonReader& in, const engine::Json& steps, const std::string& path,
                                        std::size_t maxBars) {
    std::string text;
    if (steps.is_string()) {
        text = steps.get<std::string>();
    } else if (steps.is_array() && in.Array(steps, path, maxBars)) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            std::string bar;
            if (in.String(steps[i], engine::JsonReader::Index(path, i), bar, engine::Emptiness::MayBeEmpty)) {
                // The space keeps the last token of one bar from merging with the first of the
                // next; a bar that fails to read is skipped.
                text += ' ' + bar;
            }
        }
    } else if (!steps.is_array()) {
        in.Expected(path, "a string of steps or an array of them", steps);
    }
    std::vector<std::string> tokens;
    std::istringstream stream(text);
    for (std::string token; stream >> token;) {
        // Drops the mark only where it stands alone; a "|" attached to other characters stays in
        // its token.
        if (token != "|") tokens.push_back(token);
    }
    return tokens;
}

}  // namespace synth
