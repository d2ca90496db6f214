/*
 * Maps running playback time onto a clip: where it falls inside the clip and which events it has
 * passed. Callers hand in seconds that are not wrapped, so a looping clip's passes are worked out
 * here.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::string_view AnimatedPropertyName(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::RotationZ:
            return "rotation";
        case AnimatedProperty::PositionX:
            return "position.x";
        case AnimatedProperty::PositionY:
            return "position.y";
        case AnimatedProperty::ScaleX:
            return "scale.x";
        case AnimatedProperty::ScaleY:
            return "scale.y";
        case AnimatedProperty::ColorR:
            return "color.r";
        case AnimatedProperty::ColorG:
            return "color.g";
        case AnimatedProperty::ColorB:
            return "color.b";
        case AnimatedProperty::ColorA:
            return "color.a";
        case AnimatedProperty::Active:
            return "active";
    }
    return "?";
}

float AnimationClip::LocalTime(double playSeconds, bool looping) const {
    if (playSeconds <= 0.0 || lengthSeconds <= 0.0f) return 0.0f;
    if (!looping) return static_cast<float>(std::min<double>(playSeconds, lengthSeconds));
    // For a length of 2, 5 seconds gives 1; exactly 2 gives 0, so a looping clip shows its first
    // pose there, not its last.
    return static_cast<float>(std::fmod(playSeconds, static_cast<double>(lengthSeconds)));
}

// The pointers put in out refer to elements of events, so they last only as long as the clip and
// that vector stay unchanged.
void AnimationClip::CollectEvents(double fromSeconds, double toSeconds, bool looping, bool includeFrom,
                                  std::vector<const Event*>& out) const {
    if (events.empty() || toSeconds < fromSeconds || lengthSeconds <= 0.0f) return;
    const auto inRange = [&](double t) { return (includeFrom ? t >= fromSeconds : t > fromSeconds) && t <= toSeconds; };
    if (!looping) {
        for (const Event& e : events) {
            if (inRange(e.timeSeconds)) out.push_back(&e);
        }
        return;
    }
    const double length = lengthSeconds;
    // A frame rarely spans more than one pass; the cap keeps a huge step from flooding the handlers.
    constexpr int kMaxPasses = 4;
    // Starts at the pass that holds fromSeconds. With length 2 and a range of 3.5 to 4.5, the
    // bases are 2 and 4: an event at 0.25 is rejected at 2.25 and taken at 4.25.
    const double firstPass = std::floor(std::max(0.0, fromSeconds) / length);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const double base = (firstPass + pass) * length;
        if (base > toSeconds) break;
        for (const Event& e : events) {
            if (inRange(base + e.timeSeconds)) out.push_back(&e);
        }
    }
}

const AnimationClip::Track* AnimationClip::FindTrack(std::string_view path, AnimatedProperty property) const {
    for (const Track& t : tracks) {
        if (t.property == property && t.path == path) return &t;
    }
    return nullptr;
}

}  // namespace engine
