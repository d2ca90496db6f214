#pragma once
// Plays one named clip at a time on its object, without a state machine: the simple show/hide moves of UI
// panels. Only the properties of the clip being played are written; a clip that does not loop holds its last
// pose when it ends.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimationUpdateMode.hpp"
#include "engine/anim/PoseBinding.hpp"
#include "engine/core/Behaviour.hpp"

namespace engine {

class Animation : public Behaviour {
  public:
    /// Adds the clip under its name, replacing one of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;

    /// Starts the clip from its beginning and writes its first pose when running; false (and a log line) when no
    /// clip has that name.
    bool Play(std::string_view clipName);
    /// Stops playing; the pose stays as it is.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view clipName) const;
    /// Name of the clip played last ("" if none).
    const std::string& currentClipName() const;
    /// Seconds since the current clip started (after speed).
    float time() const { return static_cast<float>(seconds_); }

    /// Played from the start on every activation (a popup's show move); "" for none.
    const std::string& playAutomatically() const { return playAutomatically_; }
    void playAutomatically(std::string clipName) { playAutomatically_ = std::move(clipName); }
    float speed() const { return speed_; }
    void speed(float value) { speed_ = value < 0.0f ? 0.0f : value; }
    AnimationUpdateMode updateMode() const { return updateMode_; }
    void updateMode(AnimationUpdateMode mode) { updateMode_ = mode; }

    /// Calls `handler` whenever the playing clip passes an event of this name.
    void OnEvent(std::string eventName, std::function<void()> handler);

    void OnEnable() override;
    void Update() override;

  private:
    void EnsureBound();
    void WritePose();
    void DispatchEvents();

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    const AnimationClip* current_ = nullptr;
    double seconds_ = 0.0;
    bool playing_ = false;
    std::string playAutomatically_;
    float speed_ = 1.0f;
    AnimationUpdateMode updateMode_ = AnimationUpdateMode::Normal;
    PoseBinding binding_;
    std::vector<float> values_;
    std::vector<std::uint8_t> written_;
    std::vector<std::string> pendingEvents_;
    std::unordered_map<std::string, std::function<void()>> eventHandlers_;
};

}  // namespace engine
