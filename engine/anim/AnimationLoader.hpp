#pragma once
// Reads clips and controllers from JSON and checks every field. A bad file gives no asset and one message per
// problem found, each "<file>: <field>: <problem>", e.g.
//   ".../animations/throw.json: tracks[2].keys[1].t: is before the previous key (0.3 < 0.35)"
//
// Clip file (content/animations/<name>.json; the clip's name is the file name without ".json"):
//   { "length": 0.35, "loop": false,
//     "tracks": [ { "path": "body/arm_front", "property": "rotation", "interp": "easeOut",
//                   "keys": [ {"t": 0, "v": 0}, {"t": 0.2, "v": -120, "interp": "step"} ] } ],
//     "events": [ {"t": 0.1, "name": "release"} ] }
//   length (seconds, > 0) and loop are required; events, "note", a track's "interp" and "relative" are optional.
//   relative: true makes the values offsets from the rest pose (added to rotation and position, multiplied
//   into scale, alpha and colour); not for "active".
//   path: child path relative to the animated object, "" for the object itself.
//   property and key value: "rotation" (degrees, local z), "position.x", "position.y", "position" ([x, y]),
//   "scale.x", "scale.y", "scale" (a number for both axes, or [x, y]), "alpha" (0..1), "color" ("#RRGGBB",
//   "#RRGGBBAA", [r, g, b] or [r, g, b, a] in 0..1), "color.r", "color.g", "color.b", "color.a" (0..1;
//   "color.a" is "alpha"), "active" (true/false, always stepped; not on "").
//   interp: "linear" (default), "step", "easeIn", "easeOut", "easeInOut"; a key's interp shapes the segment
//   from that key to the next. Key times run from 0 to length and must not decrease.
//
// Controller file (content/animations/controllers/<name>.json):
//   { "rig": "text for people",
//     "parameters": [ {"name": "speed", "type": "float", "default": 0}, {"name": "throw", "type": "trigger"} ],
//     "layers": [ { "name": "base", "defaultState": "idle",
//                   "states": [ {"name": "idle", "clip": "idle"}, {"name": "throw", "clip": "throw",
//                                "speed": 1, "loop": false} ],
//                   "transitions": [ {"from": "*", "to": "throw", "conditions": [{"parameter": "throw",
//                                     "op": "trigger"}], "canTransitionToSelf": true},
//                                    {"from": "throw", "to": "idle", "exitTime": 1, "duration": 0.05} ] } ] }
//   Instead of "layers", a file with one layer may put "defaultState", "states" and "transitions" at the top.
//   type: "bool", "trigger", "float", "int". A state without "clip" drives nothing. "from": "*" is any state.
//   op: "true", "false" (bool), "trigger" (trigger), "greater", "less" (float, int; with "value"),
//   "equals", "notEquals" (int; with "value"). A transition needs conditions or an exitTime (or both); exitTime
//   is in normalised time and not allowed from "*"; duration is in seconds; offset is the normalised time the
//   destination starts at.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"

namespace engine {

template <class T>
struct AnimationLoadResult {
    std::shared_ptr<const T> value;   // empty when anything was wrong
    std::vector<std::string> errors;  // every problem found, in file order
    bool ok() const { return value != nullptr; }
};

/// Finds the clip a controller state names; appends its own messages to `errors` when it cannot.
using ClipResolver =
    std::function<std::shared_ptr<const AnimationClip>(std::string_view clipName, std::vector<std::string>& errors)>;

class AnimationLoader {
  public:
    static AnimationLoadResult<AnimationClip> LoadClip(const std::filesystem::path& file);
    /// `source` names the text in messages; `clipName` becomes the clip's name.
    static AnimationLoadResult<AnimationClip> ParseClip(std::string_view jsonText, std::string_view source,
                                                        std::string clipName);

    static AnimationLoadResult<AnimatorController> LoadController(const std::filesystem::path& file,
                                                                  const ClipResolver& clips);
    static AnimationLoadResult<AnimatorController> ParseController(std::string_view jsonText, std::string_view source,
                                                                   std::string controllerName,
                                                                   const ClipResolver& clips);

    /// A resolver that loads "<folder>/<name>.json" with LoadClip, without caching.
    static ClipResolver FolderResolver(std::filesystem::path folder);
};

}  // namespace engine
