#pragma once
// 16-bit PCM RIFF/WAVE output at the synthesizer's rate.

#include <filesystem>
#include <string>

#include "tools/synth/AudioBuffer.hpp"

namespace synth {

/// Writes the buffer, clamped to -1..1, creating missing parent folders. Returns false and fills error (naming the
/// file) when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const AudioBuffer& buffer, std::string& error);

}  // namespace synth
