/*
 * Checks the effects side of the audio: loading one clip for each SOUND value, playing effects as
 * overlapping one-shots, muting, delays and the random choice of blood effects. Tests build the
 * managers, call the static play functions and read what the silent backend recorded. The music's
 * voice lands in the same records, so tests either filter on oneShot or clear the records first.
 * The mute switch lives in the preferences file and is written when the manager starts, which also
 * posts the sound event once; tests that count posts allow for that or reset the counter.
 */
#include "audio/TheSoundManager.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AudioTestKit.hpp"
#include "audio/MusicManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "persistence/PreferenceKeys.hpp"

namespace game {
namespace {

using SOUND = TheSoundManager::SOUND;
using audiotest::AudioFixture;

class SoundManagerTest : public AudioFixture {};

TEST_F(SoundManagerTest, EveryEffectIsLoadedFromItsAssetByName) {
    BuildManagers();
    const auto& list = TheSoundManager::Instance->LIST_SOUND;
    ASSERT_EQ(list.size(), static_cast<std::size_t>(TheSoundManager::kSoundCount));
    for (int i = 0; i < TheSoundManager::kSoundCount; ++i) {
        const auto sound = static_cast<SOUND>(i);
        // Other code reaches a clip by casting the SOUND value to an index, so the order of the
        // list has to match the enum exactly.
        EXPECT_EQ(list[i].eSound, sound) << "index = value";
        ASSERT_TRUE(list[i].auAudioClip) << ToName(sound) << " was not rendered";
        EXPECT_EQ(list[i].auAudioClip->name(), ToName(sound));
        EXPECT_GT(list[i].auAudioClip->length(), 0.0f);
    }
    EXPECT_EQ(ToName(SOUND::sfx_body_blood_8), "sfx_body_blood_8");
    // Pins a number in the middle of the enum: a value inserted or removed before it shifts the
    // rest and fails here.
    EXPECT_EQ(static_cast<int>(SOUND::sfx_body_blood_1), 37);
    EXPECT_EQ(ToName(SOUND::sfx_drop_shield), "sfx_drop_shield");
}

TEST_F(SoundManagerTest, EffectsOverlapAsOneShotsAndLeaveTheSourcesClipAlone) {
    BuildManagers();
    TheSoundManager::PlaySound(SOUND::sfx_coin);
    TheSoundManager::PlaySound(SOUND::sfx_coin);  // asked twice in one frame: plays twice
    TheSoundManager::PlaySound(SOUND::ui_click_next);

    std::vector<std::string> effects;
    for (const auto& r : Played()) {
        // Keeps the music out of the list, since it is recorded as a looped voice and not as a
        // one-shot.
        if (r.oneShot) effects.push_back(r.clipName);
    }
    EXPECT_THAT(effects, testing::ElementsAre("sfx_coin", "sfx_coin", "ui_click_next"));
    engine::AudioSource* source = TheSoundManager::Instance->m_audioSource;
    EXPECT_EQ(source, TheSoundManager::Instance->gameObject().GetComponent<engine::AudioSource>());
    EXPECT_EQ(source->clip(), nullptr);
    // False although the coin was just played: the check looks at the clip assigned to the source,
    // and one-shots never assign one.
    EXPECT_FALSE(TheSoundManager::Instance->CheckPlayingSound(SOUND::sfx_coin));
}

TEST_F(SoundManagerTest, WithSoundStoredOffEveryEffectIsSilentFromTheFirstFrame) {
    // Stored before any manager exists, so the switch is found at start and not set by a call to
    // Mute.
    engine::Preferences::SetString(PreferenceKeys::Sound, "off");
    engine::Preferences::Save();
    Restart();
    BuildManagers();
    EXPECT_TRUE(TheSoundManager::Instance->Mute());
    for (int i = 0; i < TheSoundManager::kSoundCount; ++i) TheSoundManager::PlaySound(static_cast<SOUND>(i));

    int effects = 0;
    for (const auto& r : Played()) {
        if (!r.oneShot) continue;
        ++effects;
        EXPECT_TRUE(r.muted) << r.clipName;
    }
    EXPECT_EQ(effects, TheSoundManager::kSoundCount);
    // The subscription outlives Restart, but only the second run built managers, so a single post
    // is expected.
    EXPECT_EQ(soundPosts_.posts, 1) << "the start rewrites the switch once";
    EXPECT_EQ(StoredString(PreferenceKeys::Sound), "off");
}

TEST_F(SoundManagerTest, AnAbsentSwitchBecomesOnWhenTheManagerStarts) {
    // Must be read before BuildManagers, which writes the missing switch.
    ASSERT_EQ(StoredString(PreferenceKeys::Sound), std::nullopt);
    BuildManagers();
    EXPECT_FALSE(TheSoundManager::Instance->Mute());
    EXPECT_EQ(StoredString(PreferenceKeys::Sound), "on");
    EXPECT_EQ(StoredString(PreferenceKeys::Music), "on");
    EXPECT_EQ(soundPosts_.posts, 1);
}

TEST_F(SoundManagerTest, MutingEffectsIsStoredAtOnceAndPosted) {
    BuildManagers();
    // Drops the post made at start, so the counts below belong to the two Mute calls alone.
    soundPosts_.posts = 0;
    TheSoundManager& sound = *TheSoundManager::Instance;

    sound.Mute(true);
    EXPECT_TRUE(sound.m_audioSource->mute());
    EXPECT_EQ(soundPosts_.posts, 1);
    EXPECT_EQ(StoredString(PreferenceKeys::Sound), "off");

    sound.Mute(false);
    EXPECT_FALSE(sound.Mute());
    EXPECT_EQ(soundPosts_.posts, 2);
    EXPECT_EQ(StoredString(PreferenceKeys::Sound), "on");
    EXPECT_EQ(musicPosts_.posts, 0);
}

TEST_F(SoundManagerTest, MutingAlsoSilencesAnEffectAlreadySounding) {
    BuildManagers();
    TheSoundManager::PlaySound(SOUND::ui_victory);
    // The newest record is the effect just asked for; the music's voice came earlier.
    const auto voice = Played().back().voice;
    TheSoundManager::Instance->Mute(true);
    ASSERT_NE(Backend().LevelOf(voice), nullptr);
    EXPECT_TRUE(Backend().LevelOf(voice)->muted);
}

TEST_F(SoundManagerTest, BothSwitchesSurviveARestart) {
    BuildManagers();
    TheSoundManager::Instance->Mute(true);
    MusicManager::Instance->Mute(true);

    Restart();
    BuildManagers();
    EXPECT_TRUE(TheSoundManager::Instance->Mute());
    EXPECT_TRUE(MusicManager::Instance->Mute());
    ASSERT_FALSE(Played().empty());
    // The restart gave a new runtime with fresh records, and no effect has been played in it, so
    // the first record is the music.
    EXPECT_TRUE(Played().front().muted) << "the music starts muted";

    // Only one switch is turned back on, so the third run shows that each is stored and restored
    // by itself.
    TheSoundManager::Instance->Mute(false);
    Restart();
    BuildManagers();
    EXPECT_FALSE(TheSoundManager::Instance->Mute());
    EXPECT_TRUE(MusicManager::Instance->Mute());
}

TEST_F(SoundManagerTest, SoundVariantsAndMusicTracksLeaveTheGameplayDrawsAlone) {
    BuildManagers();
    // Seeded after the managers are built, so nothing drawn while they start can shift the
    // sequence.
    engine::Random::InitState(77);
    std::vector<int> alone;
    for (int i = 0; i < 8; ++i) alone.push_back(engine::Random::RangeInt(0, 1000));

    // The same seed is replayed with sound and music draws in between. If either took a number
    // from engine::Random, the gameplay values would slip out of step and the two lists would
    // differ.
    engine::Random::InitState(77);
    std::vector<int> withSounds;
    for (int i = 0; i < 8; ++i) {
        TheSoundManager::PlayHumanHitWeapon();
        MusicManager::Instance->PlayHard();
        withSounds.push_back(engine::Random::RangeInt(0, 1000));
    }
    EXPECT_EQ(withSounds, alone);
}

TEST_F(SoundManagerTest, TheEightBloodEffectsComeWithEqualChance) {
    BuildManagers();
    // Removes the music's starting voice, which would otherwise appear as a ninth name in the
    // counts.
    Backend().ClearRecords();
    engine::Random::InitState(20240611);
    // 80 rounds of 100 hits are 8000 draws, so each of the eight effects expects 1000. The
    // standard deviation is the root of 8000 * 1/8 * 7/8, about 29.6, against a margin of 200. The
    // fixed seed makes the outcome repeatable.
    constexpr int kRounds = 80;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < 100; ++i) TheSoundManager::PlayHumanHitWeapon();
        Frames(30);  // let the voices end, as they do between hits in a battle
    }

    std::map<std::string, int> counts;
    for (const auto& r : Played()) ++counts[r.clipName];
    ASSERT_EQ(counts.size(), 8u) << "only the blood effects, all of them";
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "sfx_body_blood_" + std::to_string(n);
        // 1000 expected each; the band is over six standard deviations wide on either side.
        EXPECT_GT(counts[name], 800) << name;
        EXPECT_LT(counts[name], 1200) << name;
    }
}

TEST_F(SoundManagerTest, ADelayedEffectWaitsRealTimeWhileTheGameIsStopped) {
    BuildManagers();
    Backend().ClearRecords();
    // With game time at a standstill, a delay counted in scaled time would never run out.
    runtime_->timeScale(0.0f);
    TheSoundManager::PlaySound(SOUND::ui_show_popup, 0.5f);
    Frames(28);  // 0.467 s
    EXPECT_TRUE(Played().empty());
    // 28 + 3 = 31 frames are 0.517 s, just past the delay of 0.5 s.
    Frames(3);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clipName, "ui_show_popup");
    // Another full second, enough for a repeating 0.5 s timer to show itself.
    Frames(60);
    EXPECT_EQ(Played().size(), 1u) << "once";
}

TEST_F(SoundManagerTest, PlayingBeforeTheManagerExistsIsIgnored) {
    ASSERT_EQ(TheSoundManager::Instance, nullptr);
    TheSoundManager::PlaySound(SOUND::sfx_coin);
    TheSoundManager::PlaySound(SOUND::sfx_coin, 0.1f);
    TheSoundManager::PlayHumanHitWeapon();
    // 20 frames are 0.333 s, well past the 0.1 s delay, so an effect wrongly queued would have
    // played by now.
    Frames(20);
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundManagerTest, AMissingAssetLeavesAnEmptyClipThatPlaysNothing) {
    const auto assets = engine::Application::assetsPath();
    engine::Application::assetsPath(folder_);  // no sounds here
    auto& object = engine::GameObject::Create("Sounds");
    auto& manager = object.AddComponent<TheSoundManager>();
    manager.AutoUpdateSoundToList();
    // The list keeps one entry for each SOUND even when nothing loads, so indexing by value stays
    // valid and only the clips are empty.
    ASSERT_EQ(manager.LIST_SOUND.size(), static_cast<std::size_t>(TheSoundManager::kSoundCount));
    for (const auto& record : manager.LIST_SOUND) EXPECT_FALSE(record.auAudioClip);
    TheSoundManager::PlaySound(SOUND::sfx_coin);
    EXPECT_TRUE(Played().empty());
    engine::Application::assetsPath(assets);
}

TEST_F(SoundManagerTest, CheckPlayingSoundComparesTheAssignedClipsName) {
    BuildManagers();
    TheSoundManager& sound = *TheSoundManager::Instance;
    // The clip is assigned but not started, which is enough for the check to say true.
    sound.m_audioSource->clip(sound.LIST_SOUND[static_cast<int>(SOUND::sfx_axe)].auAudioClip);
    EXPECT_TRUE(sound.CheckPlayingSound(SOUND::sfx_axe));
    EXPECT_FALSE(sound.CheckPlayingSound(SOUND::sfx_fireball));
}

TEST_F(SoundManagerTest, EnteringScenesAgainNeverDoublesAManager) {
    // Each load of the scene builds the managers again, so four loads make four attempts while one
    // pair must remain.
    runtime_->RegisterScene("Menu", [] { AudioManagersPrefab::Build(nullptr); });
    ASSERT_TRUE(runtime_->LoadSceneImmediately("Menu"));
    TheSoundManager* sound = TheSoundManager::Instance;
    MusicManager* music = MusicManager::Instance;
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    const auto musicVoices = Played().size();

    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(runtime_->LoadSceneImmediately("Menu"));
        // The count is taken two frames after the load, once surplus copies have had time to go.
        Frames(2);
        int sounds = 0;
        int musics = 0;
        for (engine::GameObject* object : runtime_->Objects()) {
            sounds += object->GetComponent<TheSoundManager>() ? 1 : 0;
            musics += object->GetComponent<MusicManager>() ? 1 : 0;
        }
        EXPECT_EQ(sounds, 1) << "after load " << load;
        EXPECT_EQ(musics, 1) << "after load " << load;
        // The same pointers show that the first pair outlived the load, not that a new pair took
        // its place.
        EXPECT_EQ(TheSoundManager::Instance, sound);
        EXPECT_EQ(MusicManager::Instance, music);
    }
    EXPECT_EQ(soundPosts_.posts, 1) << "copies do not touch the switch";
    EXPECT_EQ(Played().size(), musicVoices) << "copies do not restart the music";
    EXPECT_TRUE(music->m_audioSource->isPlaying());
}

}  // namespace
}  // namespace game
