/*
 * Registers the sandbox's own pictures, the scenery and the parts of the figure, from a JSON table
 * held in the source, and looks sprites up by name. EnsureSandboxSprites parses the table into the
 * global sprite library; SpriteNamed then finds a sprite by the key it has in the table. Within an
 * entry the shapes are listed from back to front: on the limbs a larger dark shape comes first and
 * a smaller, lighter one covers it, leaving a rim, such as 0.11 - 0.085 = 0.025 units around the
 * upper arm.
 */
#include "tests/sandbox/SandboxArt.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace spearstand::sandbox {
namespace {

// Limbs have their pivot at the joint they turn about, so a part's object stands on its joint and a hinge anchor
// is the object's origin. The figure faces left (−x), towards the thrower.
constexpr const char* kSprites = R"({"sprites": {
  "sandbox_ground": {"shapes": [
    {"type": "polygon", "color": "#8A5A34", "points": [[-14,-7],[14,-7],[14,-4.7],[-14,-4.7]]},
    {"type": "polygon", "color": "#74492A", "points": [[-14,-7],[14,-7],[14,-5.9],[-14,-6.1]]},
    {"type": "ellipse", "center": [-7.5,-5.5], "radii": [0.35,0.16], "color": "#A27A55"},
    {"type": "ellipse", "center": [-2.2,-6.2], "radii": [0.28,0.12], "color": "#A27A55"},
    {"type": "ellipse", "center": [3.6,-5.3], "radii": [0.4,0.15], "color": "#9A7250"},
    {"type": "ellipse", "center": [9.4,-6.0], "radii": [0.3,0.13], "color": "#A27A55"},
    {"type": "polygon", "color": "#4F8A30", "points": [[-14,-4.9],[14,-4.9],[14,-4.5],[-14,-4.5]]},
    {"type": "line", "points": [[-14,-4.53],[14,-4.53]], "width": 0.06, "color": "#8CC95E"},
    {"type": "polygon", "color": "#4F8A30", "points": [[-10.3,-4.52],[-10.1,-4.2],[-9.95,-4.52]]},
    {"type": "polygon", "color": "#4F8A30", "points": [[-4.4,-4.52],[-4.25,-4.25],[-4.1,-4.52]]},
    {"type": "polygon", "color": "#4F8A30", "points": [[1.2,-4.52],[1.4,-4.18],[1.55,-4.52]]},
    {"type": "polygon", "color": "#4F8A30", "points": [[8.9,-4.52],[9.05,-4.24],[9.2,-4.52]]}]},
  "sandbox_hill_far": {"shapes": [
    {"type": "ellipse", "center": [0,0], "radii": [7.5,3.2], "color": "#A7C9B0"}]},
  "sandbox_hill_near": {"shapes": [
    {"type": "ellipse", "center": [0,0], "radii": [6.5,2.4], "color": "#86B96B"},
    {"type": "ellipse", "center": [-1.2,1.2], "radii": [3.2,0.9], "rotation": 8, "color": "#97C67A"}]},
  "sandbox_tree": {"shapes": [
    {"type": "roundrect", "min": [-0.09,0], "max": [0.09,1.1], "radius": 0.04, "color": "#6B4A2E"},
    {"type": "circle", "center": [0,1.35], "radius": 0.55, "color": "#5E9A48"},
    {"type": "circle", "center": [-0.35,1.1], "radius": 0.38, "color": "#558D41"},
    {"type": "circle", "center": [0.35,1.15], "radius": 0.4, "color": "#66A64F"}]},
  "sandbox_sun": {"shapes": [
    {"type": "circle", "center": [0,0], "radius": 1.7, "color": "#FFF4C830"},
    {"type": "circle", "center": [0,0], "radius": 1.25, "color": "#FFEFB060"},
    {"type": "circle", "center": [0,0], "radius": 0.85, "color": "#FFE27A"}]},
  "sandbox_cloud": {"shapes": [
    {"type": "ellipse", "center": [0.6,-0.15], "radii": [1.25,0.38], "color": "#FFFFFFE0"},
    {"type": "circle", "center": [0,0.05], "radius": 0.48, "color": "#FFFFFFE0"},
    {"type": "circle", "center": [0.62,0.28], "radius": 0.62, "color": "#FFFFFFE0"},
    {"type": "circle", "center": [1.25,0.02], "radius": 0.45, "color": "#FFFFFFE0"}]},
  "sandbox_pedestal": {"shapes": [
    {"type": "roundrect", "min": [-0.5,-2.06], "max": [0.5,-0.5], "radius": 0.08, "color": "#6F6A64"},
    {"type": "roundrect", "min": [-0.44,-2.0], "max": [0.44,-0.56], "radius": 0.06, "color": "#9A948C"},
    {"type": "line", "points": [[-0.44,-1.3],[0.44,-1.3]], "width": 0.04, "color": "#7C766F"},
    {"type": "line", "points": [[0.05,-2.0],[0.05,-1.3]], "width": 0.04, "color": "#7C766F"},
    {"type": "line", "points": [[-0.15,-1.3],[-0.15,-0.56]], "width": 0.04, "color": "#7C766F"},
    {"type": "roundrect", "min": [-0.62,-0.62], "max": [0.62,-0.4], "radius": 0.06, "color": "#6F6A64"}]},
  "sandbox_signpost": {"shapes": [
    {"type": "roundrect", "min": [-0.08,0], "max": [0.08,1.5], "radius": 0.03, "color": "#5C3A20"},
    {"type": "roundrect", "min": [-1.55,1.15], "max": [1.55,2.05], "radius": 0.12, "color": "#5C3A20"},
    {"type": "roundrect", "min": [-1.48,1.21], "max": [1.48,1.99], "radius": 0.09, "color": "#B58450"},
    {"type": "line", "points": [[-1.4,1.6],[1.4,1.6]], "width": 0.02, "color": "#A0723F"}]},
  "sandbox_dot": {"shapes": [
    {"type": "circle", "center": [0,0], "radius": 0.1, "color": "#00000030"},
    {"type": "circle", "center": [0,0], "radius": 0.075, "color": "#FFFFFF"}]},
  "sandbox_torso": {"shapes": [
    {"type": "roundrect", "min": [-0.29,-0.08], "max": [0.29,1.14], "radius": 0.17, "color": "#5A2218"},
    {"type": "roundrect", "min": [-0.25,-0.04], "max": [0.25,1.1], "radius": 0.14, "color": "#B8452F"},
    {"type": "roundrect", "min": [-0.25,0.5], "max": [0.0,1.02], "radius": 0.1, "color": "#C85A42"},
    {"type": "roundrect", "min": [-0.26,0.02], "max": [0.26,0.17], "radius": 0.04, "color": "#4E3320"},
    {"type": "roundrect", "min": [-0.1,0.04], "max": [0.0,0.15], "radius": 0.02, "color": "#D4AF37"}]},
  "sandbox_head": {"shapes": [
    {"type": "capsule", "from": [0,-0.04], "to": [0,0.14], "radius": 0.09, "color": "#D9A77E"},
    {"type": "circle", "center": [0,0.32], "radius": 0.3, "color": "#6B4A35"},
    {"type": "circle", "center": [0,0.32], "radius": 0.27, "color": "#EBC29A"},
    {"type": "circle", "center": [0.07,0.31], "radius": 0.06, "color": "#D9A77E"},
    {"type": "circle", "center": [-0.15,0.36], "radius": 0.035, "color": "#222222"},
    {"type": "line", "points": [[-0.22,0.44],[-0.09,0.45]], "width": 0.025, "color": "#5A3A22"},
    {"type": "line", "points": [[-0.21,0.22],[-0.12,0.21]], "width": 0.022, "color": "#8A4A3A"}]},
  "sandbox_upper_arm": {"shapes": [
    {"type": "capsule", "from": [0,0], "to": [0,-0.46], "radius": 0.11, "color": "#5A2218"},
    {"type": "capsule", "from": [0,0], "to": [0,-0.46], "radius": 0.085, "color": "#B8452F"}]},
  "sandbox_forearm": {"shapes": [
    {"type": "capsule", "from": [0,0], "to": [0,-0.4], "radius": 0.095, "color": "#6B4A35"},
    {"type": "capsule", "from": [0,0], "to": [0,-0.4], "radius": 0.07, "color": "#EBC29A"},
    {"type": "circle", "center": [0,-0.45], "radius": 0.1, "color": "#6B4A35"},
    {"type": "circle", "center": [0,-0.45], "radius": 0.077, "color": "#EBC29A"}]},
  "sandbox_thigh": {"shapes": [
    {"type": "capsule", "from": [0,0], "to": [0,-0.62], "radius": 0.13, "color": "#23252F"},
    {"type": "capsule", "from": [0,0], "to": [0,-0.62], "radius": 0.105, "color": "#3C3F52"}]},
  "sandbox_shin": {"shapes": [
    {"type": "capsule", "from": [0,0], "to": [0,-0.56], "radius": 0.11, "color": "#23252F"},
    {"type": "capsule", "from": [0,0], "to": [0,-0.56], "radius": 0.085, "color": "#3C3F52"},
    {"type": "capsule", "from": [0.03,-0.6], "to": [-0.17,-0.64], "radius": 0.09, "color": "#2E1D11"},
    {"type": "capsule", "from": [0.03,-0.6], "to": [-0.17,-0.64], "radius": 0.068, "color": "#5A3920"}]}
}})";

}  // namespace

// Fills the global library with the table's sprites. It may be called before every use, since a
// call that finds them registered returns at once, and it has to run before SpriteNamed is asked
// for one of these names, because that function loads nothing itself. The ground reaches from x =
// -14 to 14 and its grass ends at y = -4.5, with tufts up to -4.18, so whatever is to stand on it
// has to follow if those numbers change.
void EnsureSandboxSprites() {
    engine::SpriteLibrary& library = engine::SpriteLibrary::Global();
    // One name stands for the whole table: if the ground is known, the rest is taken as known too.
    // The check therefore needs sandbox_ground to stay in the table; without it each call would
    // parse and add everything again. A sprite of that name registered from elsewhere would also
    // stop the load.
    if (library.Contains("sandbox_ground")) return;
    // The result carries sprites and error texts side by side, so a problem in the table shows up
    // as messages to log and not as a missing result.
    const engine::SpriteLoadResult loaded = engine::SpriteLibrary::Parse(kSprites, "sandbox sprites");
    // An error does not end the function: after the messages are logged, whichever sprites the
    // parser returned are still registered.
    for (const std::string& error : loaded.errors) engine::Log(error);
    // Once sandbox_ground has been added here, later calls stop at the check above.
    for (const auto& sprite : loaded.sprites) library.Add(sprite);
}

// A plain lookup that adds no fallback of its own: the caller gets whatever Sprite::Find returns
// for the name. The pointer is shared and const, so a holder can keep the sprite alive but cannot
// alter it for the others that draw it.
std::shared_ptr<const engine::Sprite> SpriteNamed(std::string_view name) { return engine::Sprite::Find(name); }

}  // namespace spearstand::sandbox
