#pragma once
// The steps of a music pattern as the effect recipes and the scores both write them: one string, or an array of
// strings (one a bar, for readability), split at white space, with the bar marks "|" left out.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/system/JsonReader.hpp"

namespace synth {

/// The step tokens of `steps` (at `path`, for error messages). At most `maxBars` strings in an array; anything
/// that is neither a string nor an array is reported to `in` and gives no tokens.
std::vector<std::string> ReadStepTokens(engine::JsonReader& in, const engine::Json& steps, const std::string& path,
                                        std::size_t maxBars);

}  // namespace synth
