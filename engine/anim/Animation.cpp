/*
 * Advances a playback clock over one clip, samples the clip at that time and writes the values
 * through the binding. Play starts the clock and Update moves it on; each queues the names of the
 * events passed, and the handlers run only after the pose is written. The binding covers all clips
 * in the list, is built on the first write and is cleared whenever AddClip changes the list.
 */
#include "engine/anim/Animation.hpp"

#include "engine/core/Log.hpp"

namespace engine {

namespace {
const std::string kNoName;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    for (auto& existing : clips_) {
        if (existing->name == clip->name) {
            // current_ is a bare pointer to a clip owned by clips_, so it must be dropped before
            // the assignment below can free that clip.
            if (current_ == existing.get()) {
                current_ = nullptr;
                playing_ = false;
            }
            existing = std::move(clip);
            binding_.Clear();
            return;
        }
    }
    clips_.push_back(std::move(clip));
    binding_.Clear();
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->name == name) return clip;
    }
    return nullptr;
}

bool Animation::Play(std::string_view clipName) {
    const auto clip = GetClip(clipName);
    if (!clip) {
        Log("Animation on \"" + gameObject().name() + "\": no clip \"" + std::string(clipName) + "\"");
        return false;
    }
    current_ = clip.get();
    seconds_ = 0.0;
    playing_ = true;
    pendingEvents_.clear();
    std::vector<const AnimationClip::Event*> events;
    // The empty range 0..0 with its start included picks up events at time 0; Update's ranges
    // leave out their start and would miss them.
    current_->CollectEvents(0.0, 0.0, current_->loop, true, events);
    for (const auto* e : events) pendingEvents_.push_back(e->name);
    if (isActiveAndEnabled()) {
        WritePose();
        DispatchEvents();
    }
    return true;
}

void Animation::Stop() {
    playing_ = false;
    pendingEvents_.clear();
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing_ && current_ && current_->name == clipName;
}

const std::string& Animation::currentClipName() const { return current_ ? current_->name : kNoName; }

void Animation::OnEvent(std::string eventName, std::function<void()> handler) {
    eventHandlers_[std::move(eventName)] = std::move(handler);
}

void Animation::OnEnable() {
    if (!playAutomatically_.empty()) {
        Play(playAutomatically_);
    } else if (playing_) {
        WritePose();
    }
}

void Animation::Update() {
    if (!playing_ || !current_) return;
    const float delta = AnimationDeltaTime(gameObject(), updateMode_) * speed_;
    if (delta > 0.0f) {
        const double from = seconds_;
        // The clock keeps running past the length of a looping clip; LocalTime and CollectEvents
        // do the wrapping.
        seconds_ += delta;
        std::vector<const AnimationClip::Event*> events;
        current_->CollectEvents(from, seconds_, current_->loop, false, events);
        for (const auto* e : events) pendingEvents_.push_back(e->name);
    }
    WritePose();
    // Cleared before the handlers run, so that a handler that starts another clip with Play is not
    // undone here.
    if (!current_->loop && seconds_ >= current_->lengthSeconds) playing_ = false;
    DispatchEvents();
}

void Animation::EnsureBound() {
    if (binding_.bound()) return;
    std::vector<const AnimationClip*> clips;
    clips.reserve(clips_.size());
    for (const auto& clip : clips_) clips.push_back(clip.get());
    binding_.Bind(gameObject(), clips);
}

void Animation::WritePose() {
    if (!current_) return;
    EnsureBound();
    values_.assign(binding_.size(), 0.0f);
    written_.assign(binding_.size(), 0);
    binding_.Sample(*current_, current_->LocalTime(seconds_, current_->loop), values_, written_);
    binding_.Write(values_, written_);
}

void Animation::DispatchEvents() {
    if (pendingEvents_.empty()) return;
    std::vector<std::string> events;
    // Emptying the queue first lets a handler call Play or Stop, which clear pendingEvents_,
    // without touching the list being walked.
    events.swap(pendingEvents_);
    for (const std::string& name : events) {
        const auto it = eventHandlers_.find(name);
        if (it != eventHandlers_.end() && it->second) {
            // The copy keeps the function alive if the handler replaces itself through OnEvent.
            const auto handler = it->second;
            handler();
        }
    }
}

}  // namespace engine
