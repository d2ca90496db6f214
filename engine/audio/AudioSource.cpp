/*
 * Turns the calls on a source into voices on the runtime's current audio backend and remembers
 * their ids. Play keeps one main voice, while PlayOneShot adds to a list that is pruned as sounds
 * end. Ids mean something only to the backend that gave them, so methods that act on voices first
 * go through CurrentBackend, which drops the ids when the backend's generation has moved on.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"

namespace engine {

AudioSource::~AudioSource() = default;

AudioSystem* AudioSource::System() const {
    // The module outlives every object of its runtime, so it is safe to look it up from any hook.
    return &AudioSystem::Of(gameObject().runtime());
}

AudioBackend* AudioSource::CurrentBackend() {
    AudioSystem* system = System();
    if (system->generation() != backendGeneration_) {
        Forget();
        backendGeneration_ = system->generation();
    }
    return &system->backend();
}

void AudioSource::Forget() {
    mainVoice_ = 0;
    oneShots_.clear();
}

void AudioSource::ApplyLevel() {
    AudioBackend* backend = CurrentBackend();
    std::erase_if(oneShots_, [backend](const OneShot& s) { return !backend->IsPlaying(s.voice); });
    if (mainVoice_ != 0) backend->SetLevel(mainVoice_, volume_, mute_);
    // The stored scale lets a one-shot follow later volume changes: volume 0.5 with scale 1.5
    // gives 0.75, and 0.8 with 1.5 is capped at 1.
    for (const OneShot& s : oneShots_) backend->SetLevel(s.voice, std::min(1.0f, volume_ * s.volumeScale), mute_);
}

void AudioSource::mute(bool value) {
    mute_ = value;
    ApplyLevel();
}

void AudioSource::volume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
    ApplyLevel();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip_) return;
    AudioBackend* backend = CurrentBackend();
    // The id may be 0 here, which both backends take as no voice.
    backend->Stop(mainVoice_);
    mainVoice_ = backend->Play(AudioPlayRequest{clip_, volume_, mute_, loop_, false});
}

void AudioSource::Stop() {
    if (mainVoice_ == 0 && oneShots_.empty()) return;
    AudioBackend* backend = CurrentBackend();
    backend->Stop(mainVoice_);
    for (const OneShot& s : oneShots_) backend->Stop(s.voice);
    Forget();
}

bool AudioSource::isPlaying() const {
    if (mainVoice_ == 0) return false;
    AudioSystem* system = System();
    // Being const, this cannot forget stale ids as CurrentBackend does, so it compares generations
    // and reports false on a mismatch.
    return system->generation() == backendGeneration_ && system->backend().IsPlaying(mainVoice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!isActiveAndEnabled() || !clip) return;
    AudioBackend* backend = CurrentBackend();
    std::erase_if(oneShots_, [backend](const OneShot& s) { return !backend->IsPlaying(s.voice); });
    const float scale = std::max(0.0f, volumeScale);
    const AudioVoiceId voice =
        backend->Play(AudioPlayRequest{clip, std::min(1.0f, volume_ * scale), mute_, false, true});
    // An id of 0 means nothing was started, so there is nothing to track.
    if (voice != 0) oneShots_.push_back(OneShot{voice, scale});
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
