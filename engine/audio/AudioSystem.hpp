#pragma once
// The runtime's audio: owns the backend every AudioSource plays through. A runtime starts silent (a
// SilentAudioBackend on its game clock); the windowed game calls UseDevice() at boot.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

class SilentAudioBackend;

class AudioSystem : public RuntimeModule {
  public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    /// The module of the given runtime, created on first use.
    static AudioSystem& Of(Runtime& runtime) { return runtime.Module<AudioSystem>(); }

    AudioBackend& backend() { return *backend_; }
    /// The backend when it is the silent one (tests read its records), else nullptr.
    SilentAudioBackend* silent() { return silent_; }

    /// Switches to the audio device. When it cannot be opened the silent backend stays in use, so the game runs
    /// on without sound. Returns whether the device is open.
    bool UseDevice();
    /// Replaces the backend. Everything the old one was playing stops; sources forget their voices.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// A fresh silent backend on the runtime's game clock.
    void UseSilent();

    /// Changes with every SetBackend, so a source can tell that its voice ids belong to a backend that is gone.
    std::uint64_t generation() const { return generation_; }

  private:
    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    SilentAudioBackend* silent_ = nullptr;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
