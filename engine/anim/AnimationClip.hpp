#pragma once
// A keyframed clip: curves on properties of an object and of its children, plus named events by time.
// Clips are plain data loaded from content/animations/ (see AnimationLoader); they know nothing of the scene.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.hpp"

namespace engine {

/// What a track drives on its target object. Colour channels need a ColorTarget component on the target.
enum class AnimatedProperty : std::uint8_t {
    RotationZ,  // local euler z, degrees
    PositionX,  // local position
    PositionY,
    ScaleX,  // local scale
    ScaleY,
    ColorR,  // colour of the target's ColorTarget, 0..1
    ColorG,
    ColorB,
    ColorA,
    Active,  // activeSelf of the target: values of 0.5 and above mean active; always stepped
};

/// Name used in clip files and log lines ("rotation", "position.x", "color.a", "active").
std::string_view AnimatedPropertyName(AnimatedProperty property);

class AnimationClip {
  public:
    struct Track {
        /// Child path relative to the animated object, names separated by '/'; "" is the object itself.
        std::string path;
        AnimatedProperty property = AnimatedProperty::RotationZ;
        AnimationCurve curve;
        /// The curve is an offset from the rest pose: added to rotation and position, multiplied into scale and
        /// colour. Keeps clips independent of where a rig puts its limbs.
        bool relative = false;
    };
    struct Event {
        float timeSeconds = 0.0f;
        std::string name;
    };

    std::string name;
    float lengthSeconds = 1.0f;  // > 0
    bool loop = false;
    std::vector<Track> tracks;  // at most one per (path, property)
    std::vector<Event> events;  // sorted by time

    /// The time inside the clip after `playSeconds` of playback: wrapped when looping, else held at the end.
    float LocalTime(double playSeconds, bool looping) const;

    /// Appends the events whose playback time lies in (fromSeconds, toSeconds] (or [fromSeconds, toSeconds] with
    /// includeFrom), counting every pass of a looping clip; a non-looping clip has each event once.
    void CollectEvents(double fromSeconds, double toSeconds, bool looping, bool includeFrom,
                       std::vector<const Event*>& out) const;

    const Track* FindTrack(std::string_view path, AnimatedProperty property) const;
};

}  // namespace engine
