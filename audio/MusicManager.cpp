/*
 * Plays one randomly chosen track on the object's audio source and keeps the mute flag in step
 * with a stored preference. Awake claims the single instance, finds or adds the source, restores
 * the flag and only then starts a track.
 */
#include "audio/MusicManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/CosmeticRandom.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/SingleInstance.hpp"
#include "engine/system/Preferences.hpp"
#include "persistence/PreferenceKeys.hpp"

namespace game {

void MusicManager::Awake() {
    if (!engine::SingleInstance::Claim(Instance, *this)) return;
    // The source must be set before Mute(bool) runs: without one, Mute() reads false and "on"
    // would overwrite a stored "off".
    m_audioSource = GetComponent<engine::AudioSource>();
    if (!m_audioSource) m_audioSource = &gameObject().AddComponent<engine::AudioSource>();
    engine::Preferences::EnsureOpen();
    // Only the exact text "off" mutes; a preference that holds anything else counts as on.
    Mute(engine::Preferences::GetString(PreferenceKeys::Music) == "off");
    Play();
}

void MusicManager::OnDestroy() { engine::SingleInstance::Release(Instance, *this); }

void MusicManager::Play() {
    if (m_audioSource && m_audioSource->isPlaying()) return;
    PlayHard();
}

void MusicManager::PlayHard() {
    if (!m_audioSource) return;
    if (LIST_SOUND_TRACK.empty()) {
        engine::Log("MusicManager: no background track to play");
        return;
    }
    // Both bounds are inclusive: three tracks give an index from 0 to 2.
    const int index = engine::CosmeticRandom::RangeInt(0, static_cast<int>(LIST_SOUND_TRACK.size()) - 1);
    m_audioSource->Stop();
    m_audioSource->clip(LIST_SOUND_TRACK[static_cast<std::size_t>(index)]);
    m_audioSource->Play();
}

void MusicManager::Stop() {
    if (m_audioSource) m_audioSource->Stop();
}

bool MusicManager::Mute() const { return m_audioSource && m_audioSource->mute(); }

void MusicManager::Mute(bool value) {
    if (m_audioSource) m_audioSource->mute(value);
    engine::Preferences::SetString(PreferenceKeys::Music, Mute() ? "off" : "on");
    engine::Preferences::Save();
}

}  // namespace game
