/*
 * Plays named sound effects as one-shots through a single registered manager. A static table ties
 * each SOUND value to its asset name; AutoUpdateSoundToList turns the table into clip records, and
 * PlayNow looks a record up by the value itself. The static PlaySound calls go through Instance,
 * either at once or from a coroutine after a delay. Changing the mute flag also stores the
 * preference and posts an event.
 */
#include "audio/TheSoundManager.hpp"

#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/CosmeticRandom.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/SingleInstance.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/system/Resources.hpp"
#include "foundation/TheEventManager.hpp"
#include "persistence/PreferenceKeys.hpp"

namespace game {

namespace {

using SOUND = TheSoundManager::SOUND;

// The entries must stay in the order of the enum values, since LIST_SOUND is filled in this order
// and indexed by value. An entry too many does not compile, but one too few leaves a default entry
// at the end, so change the enum, kSoundCount and this table together.
constexpr std::array<EnumEntry<SOUND>, TheSoundManager::kSoundCount> kSound{{
    {SOUND::ui_click_next, "ui_click_next"},
    {SOUND::ui_click_back, "ui_click_back"},
    {SOUND::ui_victory, "ui_victory"},
    {SOUND::ui_gameover, "ui_gameover"},
    {SOUND::ui_highscore, "ui_highscore"},
    {SOUND::ui_show_popup, "ui_show_popup"},
    {SOUND::ui_use_weapon, "ui_use_weapon"},
    {SOUND::ui_use_hat, "ui_use_hat"},
    {SOUND::ui_use_shield, "ui_use_shield"},
    {SOUND::ui_use_armor, "ui_use_armor"},
    {SOUND::ui_step_coin, "ui_step_coin"},
    {SOUND::ui_start_battle, "ui_start_battle"},
    {SOUND::sfx_support_morehp, "sfx_support_morehp"},
    {SOUND::sfx_support_freeze, "sfx_support_freeze"},
    {SOUND::sfx_support_shield, "sfx_support_shield"},
    {SOUND::sfx_support_super_arrow, "sfx_support_super_arrow"},
    {SOUND::sfx_coin, "sfx_coin"},
    {SOUND::sfx_throw_arrow, "sfx_throw_arrow"},
    {SOUND::sfx_hit_body, "sfx_hit_body"},
    {SOUND::sfx_headshot, "sfx_headshot"},
    {SOUND::sfx_axe, "sfx_axe"},
    {SOUND::sfx_fireball, "sfx_fireball"},
    {SOUND::sfx_weapon_hit_weapon, "sfx_weapon_hit_weapon"},
    {SOUND::sfx_weapon_hit_ground, "sfx_weapon_hit_ground"},
    {SOUND::sfx_soldier_die, "sfx_soldier_die"},
    {SOUND::sfx_ice_break, "sfx_ice_break"},
    {SOUND::sfx_human_die, "sfx_human_die"},
    {SOUND::sfx_hit_enemy_ground, "sfx_hit_enemy_ground"},
    {SOUND::sfx_explosion, "sfx_explosion"},
    {SOUND::sfx_enemy_appear, "sfx_enemy_appear"},
    {SOUND::sfx_body_blood_8, "sfx_body_blood_8"},
    {SOUND::sfx_body_blood_7, "sfx_body_blood_7"},
    {SOUND::sfx_body_blood_6, "sfx_body_blood_6"},
    {SOUND::sfx_body_blood_5, "sfx_body_blood_5"},
    {SOUND::sfx_body_blood_4, "sfx_body_blood_4"},
    {SOUND::sfx_body_blood_3, "sfx_body_blood_3"},
    {SOUND::sfx_body_blood_2, "sfx_body_blood_2"},
    {SOUND::sfx_body_blood_1, "sfx_body_blood_1"},
    {SOUND::sfx_hit_hat, "sfx_hit_hat"},
    {SOUND::sfx_hit_shield, "sfx_hit_shield"},
    {SOUND::sfx_drop_hat, "sfx_drop_hat"},
    {SOUND::sfx_drop_shield, "sfx_drop_shield"},
}};

constexpr const char* kSoundsPrefix = "Sounds/";

}  // namespace

// The span refers to the constant table, which has static storage, so it stays valid for the whole
// run.
template <>
std::span<const EnumEntry<SOUND>> EnumTable() {
    return kSound;
}

void TheSoundManager::Awake() {
    if (!engine::SingleInstance::Claim(Instance, *this)) return;
    m_audioSource = GetComponent<engine::AudioSource>();
    if (!m_audioSource) m_audioSource = &gameObject().AddComponent<engine::AudioSource>();
    engine::Preferences::EnsureOpen();
    // Runs after the source is set, because Mute(bool) stores the flag it reads back from the
    // source.
    Mute(engine::Preferences::GetString(PreferenceKeys::Sound) == "off");
}

void TheSoundManager::OnDestroy() { engine::SingleInstance::Release(Instance, *this); }

void TheSoundManager::PlaySound(SOUND _sound) {
    if (!Instance) return;
    Instance->PlayNow(_sound);
}

void TheSoundManager::PlaySound(SOUND _sound, float _timeDelay) {
    if (!Instance) return;
    // The coroutine is started on the registered manager, and its by-value parameters are kept in
    // the coroutine's own frame while it waits.
    Instance->StartCoroutine(Instance->IePlaySound(_sound, _timeDelay));
}

void TheSoundManager::PlayHumanHitWeapon() {
    // A draw of 1 gives 37 - 0 = 37, sfx_body_blood_1, and a draw of 8 gives 37 - 7 = 30,
    // sfx_body_blood_8. This needs the eight values to stay consecutive and descending.
    const int r = engine::CosmeticRandom::RangeInt(1, 8);
    // The blood effects are listed from 8 down to 1.
    PlaySound(static_cast<SOUND>(static_cast<int>(SOUND::sfx_body_blood_1) - (r - 1)));
}

bool TheSoundManager::Mute() const { return m_audioSource && m_audioSource->mute(); }

void TheSoundManager::Mute(bool value) {
    if (m_audioSource) m_audioSource->mute(value);
    engine::Preferences::SetString(PreferenceKeys::Sound, Mute() ? "off" : "on");
    engine::Preferences::Save();
    // Posted last, so a listener that reads the flag or the preference finds the new state.
    TheEventManager::PostGameEvent_OnSoundOnOff();
}

void TheSoundManager::AutoUpdateSoundToList() {
    LIST_SOUND.clear();
    LIST_SOUND.reserve(kSound.size());
    for (const auto& entry : kSound) {
        // A record is added even when its clip fails to load. Skipping it would shift the later
        // effects to the wrong index; sfx_coin, for example, must stay at 16 and loads
        // "Sounds/sfx_coin".
        LIST_SOUND.push_back(
            {entry.value, engine::Resources::Load<engine::AudioClip>(kSoundsPrefix + std::string(entry.name))});
    }
}

bool TheSoundManager::CheckPlayingSound(SOUND _sound) const {
    return m_audioSource && m_audioSource->clip() && m_audioSource->clip()->name() == ToName(_sound);
}

engine::Routine TheSoundManager::IePlaySound(SOUND _sound, float _timeDelay) {
    co_await engine::WaitForSecondsRealtime{_timeDelay};
    // Goes through the static call again, so Instance is looked up after the wait and not before
    // it.
    PlaySound(_sound);
}

void TheSoundManager::PlayNow(SOUND _sound) {
    const auto index = static_cast<std::size_t>(_sound);
    // The cast turns a negative value into a very large index, so this one comparison rejects
    // values on both sides of the range, and every value while the list is empty.
    if (!m_audioSource || index >= LIST_SOUND.size()) return;
    m_audioSource->PlayOneShot(LIST_SOUND[index].auAudioClip);
}

}  // namespace game
