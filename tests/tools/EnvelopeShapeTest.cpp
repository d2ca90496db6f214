/*
 * Checks the envelope functions at single moments, over a whole fall and for total length. The two
 * small builders put together the envelopes that the tests hand to EnvelopeLevel and
 * EnvelopeLengthSeconds. Times are in seconds from the start of the note, and the gate is the
 * moment it is let go.
 */
#include "tools/synth/EnvelopeShape.hpp"

#include <gtest/gtest.h>

namespace synth {
namespace {

Envelope Adsr(float attack, float decay, float sustain, float release) {
    return Envelope{Envelope::Shape::adsr, attack, decay, sustain, release};
}

// Sustain and release are zero: this shape has only a rise and a fall.
Envelope Exponential(float attack, float decay) { return Envelope{Envelope::Shape::exponential, attack, decay, 0, 0}; }

struct LevelCase {
    const char* what;
    Envelope envelope;
    float gate;
    float t;
    float level;
    float tolerance;
};

TEST(EnvelopeShape, LevelsAtTheTurningPoints) {
    const Envelope adsr = Adsr(0.1f, 0.2f, 0.5f, 0.4f);
    // With this envelope the decay ends at 0.1 + 0.2 = 0.3 s and the release at 1.0 + 0.4 = 1.4 s.
    // A tolerance of zero demands exact silence outside the note.
    const LevelCase cases[] = {
        {"before the start", adsr, 1.0f, -0.01f, 0.0f, 0.0f},
        {"halfway up the attack", adsr, 1.0f, 0.05f, 0.5f, 1e-4f},
        {"top of the attack", adsr, 1.0f, 0.1f, 1.0f, 1e-4f},
        {"end of the decay", adsr, 1.0f, 0.3f, 0.5f, 1e-4f},
        {"sustaining", adsr, 1.0f, 0.8f, 0.5f, 1e-4f},
        {"release start", adsr, 1.0f, 1.0f, 0.5f, 1e-3f},
        {"release end", adsr, 1.0f, 1.4f, 0.0f, 1e-4f},
        {"after the release", adsr, 1.0f, 2.0f, 0.0f, 0.0f},
        {"released during the attack, from where it was", adsr, 0.05f, 0.05f, 0.5f, 1e-3f},
        {"exponential peak", Exponential(0.01f, 1.0f), 2.0f, 0.01f, 1.0f, 1e-4f},
        {"exponential at its decay time is -60 dB", Exponential(0.0f, 1.0f), 2.0f, 1.0f, 0.001f, 1e-4f},
        {"exponential stops at its gate", Exponential(0.0f, 1.0f), 0.5f, 0.5f, 0.0f, 0.0f},
    };
    for (const LevelCase& c : cases) {
        EXPECT_NEAR(EnvelopeLevel(c.envelope, c.t, c.gate), c.level, c.tolerance) << c.what;
    }
}

TEST(EnvelopeShape, FallsSteadilyThroughDecayAndRelease) {
    const Envelope adsr = Adsr(0.01f, 0.3f, 0.2f, 0.5f);
    float previous = EnvelopeLevel(adsr, 0.01f, 0.6f);
    // Starts from the peak at 0.01 s and runs past the end of the release at 0.6 + 0.5 = 1.1 s.
    // Equal levels are allowed, since the sustain between 0.31 s and 0.6 s is flat.
    for (float t = 0.02f; t < 1.2f; t += 0.01f) {
        const float level = EnvelopeLevel(adsr, t, 0.6f);
        EXPECT_LE(level, previous + 1e-6f) << t;
        previous = level;
    }
}

TEST(EnvelopeShape, LengthIsTheGatePlusTheRelease) {
    EXPECT_FLOAT_EQ(EnvelopeLengthSeconds(Adsr(0.1f, 0.1f, 0.5f, 0.3f), 1.0f), 1.3f);
    // The decay of 2.0 s doesn't lengthen the sound: it is cut at the gate of 0.7 s.
    EXPECT_FLOAT_EQ(EnvelopeLengthSeconds(Exponential(0.1f, 2.0f), 0.7f), 0.7f);
}

}  // namespace
}  // namespace synth
