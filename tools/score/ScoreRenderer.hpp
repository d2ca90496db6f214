#pragma once
// Plays a score through FluidSynth with a General MIDI soundfont into a stereo loop of exactly the song's length.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/score/Score.hpp"
#include "tools/synth/AudioBuffer.hpp"

namespace score {

/// The song's frames at 44100 Hz, stereo, not yet levelled. The tail past the end (tailSeconds) is mixed onto
/// the start, so the loop wraps with its reverb and releases intact. Empty, with error set, when the soundfont
/// cannot be loaded.
std::optional<synth::AudioBuffer> RenderScore(const Score& score, const std::filesystem::path& soundfont,
                                              std::string& error);

}  // namespace score
