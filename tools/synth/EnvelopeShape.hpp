#pragma once
// Amplitude envelopes as pure functions of time, so a voice can be rendered from any sample on.

#include "tools/synth/Recipe.hpp"

namespace synth {

/// The envelope's level (0..1) at secondsSinceStart for a note held for gateSeconds.
float EnvelopeLevel(const Envelope& envelope, float secondsSinceStart, float gateSeconds);

/// How long a voice with this envelope and gate sounds in all.
float EnvelopeLengthSeconds(const Envelope& envelope, float gateSeconds);

}  // namespace synth
