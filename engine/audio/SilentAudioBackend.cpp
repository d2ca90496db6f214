/*
 * Imitates playback by giving each started voice an end time on the supplied clock and keeping a
 * record of the start. Stop and SetLevel change only the live voices, never the records. Ended
 * voices may stay in the map until the next Play, so queries go through Find, which treats them as
 * gone.
 */
#include "engine/audio/SilentAudioBackend.hpp"

#include "engine/audio/AudioClip.hpp"

namespace engine {

SilentAudioBackend::SilentAudioBackend(Clock clock) : clock_(std::move(clock)) {}

AudioVoiceId SilentAudioBackend::Play(const AudioPlayRequest& request) {
    if (!request.clip) return 0;
    const double now = clock_();
    // Ended voices are dropped here rather than on every query, which keeps IsPlaying const.
    std::erase_if(voices_, [now](const auto& item) { return !item.second.loop && now >= item.second.endSeconds; });
    const AudioVoiceId id = nextVoice_++;
    // A 2.5 second clip started at 10.0 ends at 12.5, and at exactly 12.5 it no longer counts as
    // playing.
    voices_[id] = Voice{now + request.clip->length(), request.loop, Level{request.volume, request.muted}};
    if (played_.size() >= kMaxRecords) played_.erase(played_.begin(), played_.begin() + kMaxRecords / 2);
    played_.push_back(Record{id, request.clip->name(), request.oneShot, request.muted, request.volume, request.loop,
                             now, request.clip->streamed()});
    return id;
}

void SilentAudioBackend::Stop(AudioVoiceId voice) { voices_.erase(voice); }

const SilentAudioBackend::Voice* SilentAudioBackend::Find(AudioVoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    if (!it->second.loop && clock_() >= it->second.endSeconds) return nullptr;
    return &it->second;
}

bool SilentAudioBackend::IsPlaying(AudioVoiceId voice) const { return Find(voice) != nullptr; }

void SilentAudioBackend::SetLevel(AudioVoiceId voice, float volume, bool muted) {
    if (!Find(voice)) return;
    // Find has shown that the entry exists, so the index operator cannot add one.
    voices_[voice].level = Level{volume, muted};
}

const SilentAudioBackend::Level* SilentAudioBackend::LevelOf(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? &v->level : nullptr;
}

int SilentAudioBackend::playingCount() const {
    int count = 0;
    // The map's size would also count voices that have ended but are not yet swept out.
    for (const auto& item : voices_) count += Find(item.first) != nullptr;
    return count;
}

}  // namespace engine
