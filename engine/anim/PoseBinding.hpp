#pragma once
// Connects clip tracks to the objects they drive under an animated root. Each distinct (child path, property)
// gets one slot holding its target and the rest value it had when bound. Targets are held weakly: a child that
// is destroyed later is skipped, as is a track whose child (or colour target) was never there.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/ColorTarget.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

class PoseBinding {
  public:
    /// Resolves every track of `clips` under `root` and records the current values as rest values.
    void Bind(GameObject& root, const std::vector<const AnimationClip*>& clips);
    void Clear();
    bool bound() const { return bound_; }
    std::size_t size() const { return slots_.size(); }

    /// The slot of each track of `clip`, in track order, -1 where the track found no target; nullptr for a clip
    /// that was not bound.
    const std::vector<int>* Slots(const AnimationClip& clip) const;
    float rest(int slot) const { return slots_[static_cast<std::size_t>(slot)].rest; }
    bool steps(int slot) const { return slots_[static_cast<std::size_t>(slot)].property == AnimatedProperty::Active; }

    /// Writes the value of `clip` at `localSeconds` into `values` and sets `written` for each driven slot.
    void Sample(const AnimationClip& clip, float localSeconds, std::vector<float>& values,
                std::vector<std::uint8_t>& written) const;
    /// The current value of every slot, as the objects hold it now (rest value where the target is gone).
    void Capture(std::vector<float>& out) const;
    /// Applies values[i] wherever written[i] is set; unchanged properties are not touched.
    void Write(const std::vector<float>& values, const std::vector<std::uint8_t>& written) const;

  private:
    struct Slot {
        Ref<GameObject> object;
        Ref<Component> colorOwner;
        ColorTarget* color = nullptr;
        AnimatedProperty property = AnimatedProperty::RotationZ;
        float rest = 0.0f;
    };
    float Read(const Slot& slot) const;
    void WriteOne(const Slot& slot, float value) const;

    std::vector<Slot> slots_;
    std::unordered_map<const AnimationClip*, std::vector<int>> clipSlots_;
    bool bound_ = false;
};

}  // namespace engine
