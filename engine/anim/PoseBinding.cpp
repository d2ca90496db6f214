/*
 * Maps the tracks of a set of clips onto shared slots, then moves float values between those slots
 * and live objects. Bind must run first, because it creates the slots and fixes their order;
 * Capture, Sample and Write then exchange arrays indexed by slot number. Sample only fills arrays,
 * which leaves room to combine several clips before Write touches an object. Colour channels and
 * the active flag travel as floats too, and are converted in Read and WriteOne.
 */
#include "engine/anim/PoseBinding.hpp"

#include <map>
#include <string>
#include <utility>

namespace engine {

namespace {

bool IsColor(AnimatedProperty p) {
    return p == AnimatedProperty::ColorR || p == AnimatedProperty::ColorG || p == AnimatedProperty::ColorB ||
           p == AnimatedProperty::ColorA;
}

// Everything except red, green and blue falls through to alpha, so this is only meaningful for
// colour properties. Read and WriteOne arrive here from their default case, after the other
// properties have been handled.
float Channel(const Color& c, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::ColorR:
            return c.r;
        case AnimatedProperty::ColorG:
            return c.g;
        case AnimatedProperty::ColorB:
            return c.b;
        default:
            return c.a;
    }
}

// Returns a reference into the caller's colour, which lets WriteOne compare and replace one
// channel in its local copy.
float& Channel(Color& c, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::ColorR:
            return c.r;
        case AnimatedProperty::ColorG:
            return c.g;
        case AnimatedProperty::ColorB:
            return c.b;
        default:
            return c.a;
    }
}

// A relative track's value applied to the rest value: offsets for angles and positions, factors otherwise.
float Compose(AnimatedProperty p, float rest, float value) {
    // With a rest value of 10, a position track at 3 gives 13; with a rest value of 2, a scale
    // track at 1.5 gives 3. A factor track cannot move a property whose rest value is 0.
    switch (p) {
        case AnimatedProperty::RotationZ:
        case AnimatedProperty::PositionX:
        case AnimatedProperty::PositionY:
            return rest + value;
        default:
            return rest * value;
    }
}

GameObject* Resolve(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    Transform* child = root.transform().Find(path);
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

void PoseBinding::Clear() {
    slots_.clear();
    clipSlots_.clear();
    bound_ = false;
}

void PoseBinding::Bind(GameObject& root, const std::vector<const AnimationClip*>& clips) {
    Clear();
    // Shared across the clips of one call, so two clips that drive the same property of the same
    // child get the same slot number and their values can be combined there.
    std::map<std::pair<std::string, AnimatedProperty>, int> byTarget;
    for (const AnimationClip* clip : clips) {
        // A repeated clip must be skipped: its slot numbers would be appended a second time and
        // the list would no longer match its tracks one to one.
        if (!clip || clipSlots_.count(clip)) continue;
        std::vector<int>& trackSlots = clipSlots_[clip];
        trackSlots.reserve(clip->tracks.size());
        for (const AnimationClip::Track& track : clip->tracks) {
            const auto key = std::make_pair(track.path, track.property);
            if (const auto it = byTarget.find(key); it != byTarget.end()) {
                trackSlots.push_back(it->second);
                continue;
            }
            int index = -1;
            if (GameObject* target = Resolve(root, track.path)) {
                Slot slot;
                slot.object = target;
                slot.property = track.property;
                bool usable = true;
                if (IsColor(track.property)) {
                    usable = false;
                    // The first component that is also a ColorTarget wins. ColorTarget has no weak
                    // reference of its own, so the owning component is held next to the raw
                    // pointer, and the pointer is used only while that owner still exists.
                    for (const auto& component : target->components()) {
                        if (auto* color = dynamic_cast<ColorTarget*>(component.get())) {
                            slot.color = color;
                            slot.colorOwner = component.get();
                            usable = true;
                            break;
                        }
                    }
                }
                if (usable) {
                    // The rest value is whatever the object holds at this moment, so binding again
                    // in the middle of an animation makes the animated pose the new rest pose.
                    slot.rest = Read(slot);
                    // The size before push_back is the index the new slot will have.
                    index = static_cast<int>(slots_.size());
                    slots_.push_back(std::move(slot));
                }
            }
            // A missing child is remembered too, so that it is looked up once, not once per clip.
            byTarget.emplace(key, index);
            trackSlots.push_back(index);
        }
    }
    bound_ = true;
}

const std::vector<int>* PoseBinding::Slots(const AnimationClip& clip) const {
    // Clips are looked up by address, so an equal copy of a bound clip is not found, and a bound
    // clip must keep its track list unchanged for the positions to stay matched.
    const auto it = clipSlots_.find(&clip);
    return it == clipSlots_.end() ? nullptr : &it->second;
}

// Both arrays need at least size() entries beforehand, as nothing is resized here. Flags are set
// but never cleared, so the caller resets them between frames or stale slots will be written
// again.
void PoseBinding::Sample(const AnimationClip& clip, float localSeconds, std::vector<float>& values,
                         std::vector<std::uint8_t>& written) const {
    const std::vector<int>* trackSlots = Slots(clip);
    if (!trackSlots) return;
    for (std::size_t i = 0; i < trackSlots->size(); ++i) {
        const int slot = (*trackSlots)[i];
        if (slot < 0) continue;
        const AnimationClip::Track& track = clip.tracks[i];
        float value = track.curve.Evaluate(localSeconds);
        // Relative values build on the stored rest value rather than the current one, so they do
        // not pile up from frame to frame: a rest angle of 90 with a track value of -15 gives 75
        // each time.
        if (track.relative) value = Compose(track.property, rest(slot), value);
        // If two tracks of a clip share a slot, the later one replaces the earlier.
        values[static_cast<std::size_t>(slot)] = value;
        written[static_cast<std::size_t>(slot)] = 1;
    }
}

void PoseBinding::Capture(std::vector<float>& out) const {
    out.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) out[i] = Read(slots_[i]);
}

void PoseBinding::Write(const std::vector<float>& values, const std::vector<std::uint8_t>& written) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (written[i]) WriteOne(slots_[i], values[i]);
    }
}

float PoseBinding::Read(const Slot& slot) const {
    GameObject* object = slot.object.get();
    // Once the target is destroyed the rest value stands in, so Capture still yields a usable
    // number for every slot.
    if (!object) return slot.rest;
    const Transform& t = object->transform();
    switch (slot.property) {
        case AnimatedProperty::RotationZ:
            return t.localEulerAngles().z;
        case AnimatedProperty::PositionX:
            return t.localPosition().x;
        case AnimatedProperty::PositionY:
            return t.localPosition().y;
        case AnimatedProperty::ScaleX:
            return t.localScale().x;
        case AnimatedProperty::ScaleY:
            return t.localScale().y;
        case AnimatedProperty::Active:
            return object->activeSelf() ? 1.0f : 0.0f;
        default:
            return slot.colorOwner ? Channel(slot.color->color(), slot.property) : slot.rest;
    }
}

void PoseBinding::WriteOne(const Slot& slot, float value) const {
    GameObject* object = slot.object.get();
    if (!object) return;
    Transform& t = object->transform();
    switch (slot.property) {
        case AnimatedProperty::RotationZ: {
            Vector3 e = t.localEulerAngles();
            // Only z is replaced; x and y go back as they were read. The exact comparison skips
            // the setter when nothing would change.
            if (e.z != value) t.localEulerAngles({e.x, e.y, value});
            return;
        }
        case AnimatedProperty::PositionX:
        case AnimatedProperty::PositionY: {
            Vector3 p = t.localPosition();
            float& axis = slot.property == AnimatedProperty::PositionX ? p.x : p.y;
            if (axis == value) return;
            axis = value;
            t.localPosition(p);
            return;
        }
        case AnimatedProperty::ScaleX:
        case AnimatedProperty::ScaleY: {
            Vector3 s = t.localScale();
            float& axis = slot.property == AnimatedProperty::ScaleX ? s.x : s.y;
            if (axis == value) return;
            axis = value;
            t.localScale(s);
            return;
        }
        case AnimatedProperty::Active: {
            // A curve value between 0 and 1 needs a cut: 0.5 switches the object on, 0.49 switches
            // it off.
            const bool active = value >= 0.5f;
            if (object->activeSelf() != active) object->SetActive(active);
            return;
        }
        default: {
            if (!slot.colorOwner) return;
            // The colour is read afresh for every channel, so when red and green are separate
            // slots, the green write keeps the red value just stored.
            Color c = slot.color->color();
            float& channel = Channel(c, slot.property);
            if (channel == value) return;
            channel = value;
            slot.color->color(c);
            return;
        }
    }
}

}  // namespace engine
