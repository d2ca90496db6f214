/*
 * Holds the one backend in use and swaps it through SetBackend, which also raises the generation
 * that marks older voice ids as stale.
 */
#include "engine/audio/AudioSystem.hpp"

#include "engine/audio/MixerAudioBackend.hpp"
#include "engine/audio/SilentAudioBackend.hpp"

namespace engine {

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) { UseSilent(); }

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Taken before the move, which empties the argument; it becomes null for any backend that is
    // not silent.
    silent_ = dynamic_cast<SilentAudioBackend*>(backend.get());
    backend_ = std::move(backend);
    ++generation_;
}

void AudioSystem::UseSilent() {
    SetBackend(std::make_unique<SilentAudioBackend>([&rt = runtime_] { return rt.time(); }));
}

bool AudioSystem::UseDevice() {
    // Close any device first: SDL_mixer keeps one open device per process.
    if (!silent_) UseSilent();
    // If opening fails, the temporary mixer is destroyed and the silent backend stays.
    auto mixer = std::make_unique<MixerAudioBackend>();
    if (!mixer->isOpen()) return false;
    SetBackend(std::move(mixer));
    return true;
}

}  // namespace engine
