/*
 * Checks how the background music starts, keeps going, restarts, stops and mutes, using a silent
 * backend that records each voice it is asked to play. Most tests build the managers first, act on
 * the shared MusicManager instance, then compare the number of recorded voices: an unchanged count
 * means the track went on, one more means it was restarted. Seeding the random generator makes the
 * drawn track predictable. Mute tests read the switch back from the preferences file, and the
 * event counters show whether anything was posted.
 */
#include "audio/MusicManager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AudioTestKit.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/CosmeticRandom.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "persistence/PreferenceKeys.hpp"

namespace game {
namespace {

using audiotest::AudioFixture;

class MusicManagerTest : public AudioFixture {
  protected:
    // Instance is dereferenced unchecked, so a manager has to exist first, normally through
    // BuildManagers.
    MusicManager& Music() { return *MusicManager::Instance; }
    std::string CurrentTrack() { return Music().m_audioSource->clip() ? Music().m_audioSource->clip()->name() : ""; }
    // The track index the next draw gives, without using it up: the generator is reseeded to `seed` after.
    int NextDrawWithSeed(std::uint64_t seed) {
        // Seeding engine::Random also fixes what CosmeticRandom draws next, which the whole
        // prediction rests on. Both bounds can be drawn: with two tracks the range is 0 to 1. The
        // track list must not be empty, or the upper bound would be -1.
        engine::Random::InitState(seed);
        const int index = engine::CosmeticRandom::RangeInt(0, static_cast<int>(Music().LIST_SOUND_TRACK.size()) - 1);
        engine::Random::InitState(seed);
        return index;
    }
};

TEST_F(MusicManagerTest, TheContentHasAtLeastTwoTracksAndTheManagerStartsOne) {
    const auto names = AudioManagersPrefab::MusicTrackNames();
    ASSERT_GE(names.size(), 2u);
    BuildManagers();
    ASSERT_EQ(Music().LIST_SOUND_TRACK.size(), names.size()) << "every track was rendered";
    EXPECT_TRUE(Music().m_audioSource->isPlaying());
    EXPECT_TRUE(std::set<std::string>(names.begin(), names.end()).count(CurrentTrack())) << CurrentTrack();
    EXPECT_TRUE(Music().m_audioSource->loop());
}

TEST_F(MusicManagerTest, TracksAreStreamedAndLoopPastTheirEnd) {
    BuildManagers();
    for (const auto& track : Music().LIST_SOUND_TRACK) {
        EXPECT_TRUE(track->streamed()) << track->name();
        EXPECT_TRUE(track->samples().empty()) << track->name() << " was decoded into memory";
    }
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_TRUE(Played()[0].streamed);
    EXPECT_TRUE(Played()[0].loop);
    EXPECT_FALSE(Played()[0].oneShot);
    // One frame past the end of the track: still the same voice, wrapped to its start.
    const int frames = static_cast<int>(Music().m_audioSource->clip()->length() * 60.0f) + 1;
    // The count takes 60 frames to the second: a 30 s track would give 30 * 60 + 1 = 1801 frames.
    Frames(frames);
    EXPECT_TRUE(Music().m_audioSource->isPlaying());
    Music().Play();
    EXPECT_EQ(Played().size(), 1u) << "the loop was not restarted";
}

TEST_F(MusicManagerTest, PlayKeepsTheTrackThatIsPlaying) {
    BuildManagers();
    const std::string track = CurrentTrack();
    const auto voices = Played().size();
    // Twenty seeds make it very unlikely that a redraw would land on the same track each time. The
    // voice count below also catches a restart that happens to pick the same one.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        Music().Play();
        Frames(1);
    }
    EXPECT_EQ(CurrentTrack(), track);
    EXPECT_EQ(Played().size(), voices) << "not restarted";
}

TEST_F(MusicManagerTest, PlayHardAlwaysRestartsWithAFreshlyDrawnTrack) {
    BuildManagers();
    std::set<std::string> heard;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Has to run before PlayHard, because it leaves the generator at the seed from which
        // PlayHard then draws.
        const int expected = NextDrawWithSeed(seed);
        const auto voices = Played().size();
        Music().PlayHard();
        ASSERT_EQ(Played().size(), voices + 1) << "restarted";
        EXPECT_EQ(CurrentTrack(), Music().LIST_SOUND_TRACK[expected]->name());
        EXPECT_TRUE(Music().m_audioSource->isPlaying());
        heard.insert(CurrentTrack());
    }
    EXPECT_EQ(heard.size(), Music().LIST_SOUND_TRACK.size()) << "every track comes up";
}

TEST_F(MusicManagerTest, StopEndsTheMusicAndPlayStartsItAgain) {
    BuildManagers();
    Music().Stop();
    EXPECT_FALSE(Music().m_audioSource->isPlaying());
    Music().Play();
    EXPECT_TRUE(Music().m_audioSource->isPlaying());
}

TEST_F(MusicManagerTest, MutingIsStoredAtOnceButPostsNoEvent) {
    BuildManagers();
    // Starting the managers posts the sound event once, so the counter is cleared to see only what
    // Mute does.
    soundPosts_.posts = 0;
    Music().Mute(true);
    EXPECT_TRUE(Music().m_audioSource->mute());
    EXPECT_EQ(StoredString(PreferenceKeys::Music), "off");
    EXPECT_EQ(StoredString(PreferenceKeys::Sound), "on") << "the effects' switch is apart";
    Music().Mute(false);
    EXPECT_EQ(StoredString(PreferenceKeys::Music), "on");
    EXPECT_EQ(soundPosts_.posts, 0);
    EXPECT_EQ(musicPosts_.posts, 0);
}

TEST_F(MusicManagerTest, WithMusicStoredOffTheTrackStartsSilent) {
    engine::Preferences::SetString(PreferenceKeys::Music, "off");
    engine::Preferences::Save();
    Restart();
    BuildManagers();
    EXPECT_TRUE(Music().Mute());
    ASSERT_EQ(Played().size(), 1u);
    // A muted track is still started as a voice, not skipped.
    EXPECT_TRUE(Played()[0].muted);
    EXPECT_EQ(StoredString(PreferenceKeys::Music), "off");
}

TEST_F(MusicManagerTest, AnEmptyTrackListPlaysNothing) {
    // Put together by hand instead of through the prefab, so LIST_SOUND_TRACK stays empty.
    // PlayHard then has no valid index to draw and must log and leave the source idle.
    auto& object = engine::GameObject::Create("Music");
    object.AddComponent<engine::AudioSource>();
    auto& music = object.AddComponent<MusicManager>();
    music.PlayHard();
    EXPECT_FALSE(music.m_audioSource->isPlaying());
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(log_.Contains("MusicManager: no background track to play"));
}

}  // namespace
}  // namespace game
