#pragma once
// Short sound effects from a fixed, named list, all played as overlapping one-shots on the manager's one audio
// source. The mute switch is the preference "Sound" ("on"/"off"), restored when the manager is created. One
// manager is registered per run and survives scene changes; a copy brought by a later scene removes its own
// object.
//
//   TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
//
// The play operations are class-wide so that a sound asked for before the manager exists is simply dropped.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/EnumNames.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class TheSoundManager : public engine::Behaviour {
  public:
    /// The value is the index of the effect's record in LIST_SOUND; the name is its asset ("Sounds/<name>").
    enum class SOUND : std::int32_t {
        ui_click_next = 0,
        ui_click_back = 1,
        ui_victory = 2,
        ui_gameover = 3,
        ui_highscore = 4,
        ui_show_popup = 5,
        ui_use_weapon = 6,
        ui_use_hat = 7,
        ui_use_shield = 8,
        ui_use_armor = 9,
        ui_step_coin = 10,
        ui_start_battle = 11,
        sfx_support_morehp = 12,
        sfx_support_freeze = 13,
        sfx_support_shield = 14,
        sfx_support_super_arrow = 15,
        sfx_coin = 16,
        sfx_throw_arrow = 17,
        sfx_hit_body = 18,
        sfx_headshot = 19,
        sfx_axe = 20,
        sfx_fireball = 21,
        sfx_weapon_hit_weapon = 22,
        sfx_weapon_hit_ground = 23,
        sfx_soldier_die = 24,
        sfx_ice_break = 25,
        sfx_human_die = 26,
        sfx_hit_enemy_ground = 27,
        sfx_explosion = 28,
        sfx_enemy_appear = 29,
        sfx_body_blood_8 = 30,
        sfx_body_blood_7 = 31,
        sfx_body_blood_6 = 32,
        sfx_body_blood_5 = 33,
        sfx_body_blood_4 = 34,
        sfx_body_blood_3 = 35,
        sfx_body_blood_2 = 36,
        sfx_body_blood_1 = 37,
        sfx_hit_hat = 38,
        sfx_hit_shield = 39,
        sfx_drop_hat = 40,
        sfx_drop_shield = 41,
    };
    static constexpr int kSoundCount = 42;

    struct SOUND_CONFIG {
        SOUND eSound = SOUND::ui_click_next;
        /// Empty when the asset is missing; playing it then does nothing.
        std::shared_ptr<const engine::AudioClip> auAudioClip;
    };

    /// The registered manager; nullptr when none is.
    static inline TheSoundManager* Instance = nullptr;

    /// The source every effect plays on: the one on the manager's own object.
    engine::AudioSource* m_audioSource = nullptr;
    /// One record per SOUND value, index = value. Filled with the manager's object (AutoUpdateSoundToList).
    std::vector<SOUND_CONFIG> LIST_SOUND;

    /// Registers (or removes a copy), takes the object's source and restores the mute switch, which rewrites
    /// the preference and posts OnSoundOnOff once.
    void Awake() override;
    void OnDestroy() override;

    /// Plays the effect at once, on top of whatever is playing, following the source's mute flag and volume.
    /// Nothing happens before the manager exists or for a value without a record.
    static void PlaySound(SOUND _sound);
    /// Plays the effect after `_timeDelay` seconds of real time (it counts while the game is stopped).
    static void PlaySound(SOUND _sound, float _timeDelay);
    /// One of the eight blood effects, each with the same chance.
    static void PlayHumanHitWeapon();

    /// The source's mute flag.
    bool Mute() const;
    /// Sets the source's mute flag, stores "Sound" ("off" when muted, else "on"), writes the preferences at once
    /// and posts OnSoundOnOff.
    void Mute(bool value);

    /// Rebuilds LIST_SOUND from the audio assets "Sounds/<name>", one record per SOUND value in value order.
    void AutoUpdateSoundToList();
    /// True when the source's assigned clip exists and is named like the value.
    bool CheckPlayingSound(SOUND _sound) const;

  private:
    engine::Routine IePlaySound(SOUND _sound, float _timeDelay);
    void PlayNow(SOUND _sound);
};

template <>
std::span<const EnumEntry<TheSoundManager::SOUND>> EnumTable();

}  // namespace game
