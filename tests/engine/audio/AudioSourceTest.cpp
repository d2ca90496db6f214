/*
 * Drives one AudioSource on the silent backend and reads back what the source asked for; no sound
 * is made. Each voice that starts adds a record to played(), in order, with its clip name, flags
 * and starting level, while LevelOf tells the level a voice has now. Voices end by game time, so
 * the tests move them on with StepFrames, at 1/60 s a frame, and can hold them with
 * Time::timeScale. The source has one main voice for its assigned clip and any number of one-shots
 * beside it.
 */
#include "engine/audio/AudioSource.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

// A mono clip of the given length at 1000 samples a second, so the numbers stay easy: 0.5 s is 500
// samples. The constant sample value doesn't matter to these tests, which look at names, levels
// and lengths.
std::shared_ptr<AudioClip> Clip(std::string name, float seconds) {
    constexpr int kRate = 1000;
    return std::make_shared<AudioClip>(std::move(name), 1, kRate,
                                       std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate), 100));
}

// One source on one object, in a runtime whose audio is the silent backend; frames are 1/60 s of game time.
class AudioSourceFixture : public testing::Test {
  protected:
    // The order of these members matters, as they are built from top to bottom: the runtime must
    // exist before an object is created, and the object before its source. The other three are
    // references and own nothing.
    Runtime runtime_;
    GameObject& object_ = GameObject::Create("Sound");
    AudioSource& source_ = object_.AddComponent<AudioSource>();
    // Refers to the backend in use when the fixture is built. After the backend is replaced, ask
    // AudioSystem for the new one instead of using this.
    SilentAudioBackend& silent_ = *AudioSystem::Of(runtime_).silent();

    std::vector<std::string> PlayedNames() const {
        std::vector<std::string> names;
        for (const auto& r : silent_.played()) names.push_back(r.clipName);
        return names;
    }
};

TEST_F(AudioSourceFixture, OneShotsOverlapAndLeaveTheAssignedClipAlone) {
    const auto music = Clip("music", 10.0f);
    source_.clip(music);
    source_.Play();
    source_.PlayOneShot(Clip("hit", 0.5f));
    source_.PlayOneShot(Clip("hit", 0.5f));
    source_.PlayOneShot(Clip("coin", 0.5f));

    EXPECT_EQ(source_.clip(), music);
    // The music and three one-shots. The two named "hit" count separately: a new one-shot neither
    // replaces nor restarts an earlier one.
    EXPECT_EQ(silent_.playingCount(), 4);
    EXPECT_TRUE(source_.isPlaying());
    EXPECT_THAT(PlayedNames(), testing::ElementsAre("music", "hit", "hit", "coin"));
    std::vector<bool> oneShot;
    for (const auto& r : silent_.played()) oneShot.push_back(r.oneShot);
    EXPECT_THAT(oneShot, testing::ElementsAre(false, true, true, true));
}

TEST_F(AudioSourceFixture, AHeadlessRunThatPlaysForHoursKeepsOnlyTheLatestRecords) {
    // Hours of battle sounds: the record must not grow with them, and the newest stays last.
    const auto hit = Clip("hit", 0.1f);
    const auto coin = Clip("coin", 0.1f);
    // Three times the limit, so old records have to be dropped several times over.
    for (std::size_t i = 0; i < 3 * SilentAudioBackend::kMaxRecords; ++i) source_.PlayOneShot(hit);
    source_.PlayOneShot(coin);
    EXPECT_LE(silent_.played().size(), SilentAudioBackend::kMaxRecords);
    // The lower bound lets the backend drop records in blocks, up to half of them at a time,
    // rather than one for each new play.
    EXPECT_GE(silent_.played().size(), SilentAudioBackend::kMaxRecords / 2);
    EXPECT_EQ(silent_.played().back().clipName, "coin");
    // Voice ids count plays from 1 and don't depend on how many records are kept, so the coin,
    // played after 3 * kMaxRecords hits, has the next number.
    EXPECT_EQ(silent_.played().back().voice, 3 * SilentAudioBackend::kMaxRecords + 1);
}

TEST_F(AudioSourceFixture, OneShotsDoNotCountAsPlayingTheClip) {
    source_.PlayOneShot(Clip("hit", 1.0f));
    EXPECT_EQ(silent_.playingCount(), 1);
    // isPlaying speaks for the main voice only, even though the backend has a voice running.
    EXPECT_FALSE(source_.isPlaying());
    EXPECT_EQ(source_.clip(), nullptr);
}

TEST_F(AudioSourceFixture, MuteAndVolumeGoWithEveryVoiceAndFollowLaterChanges) {
    source_.volume(0.5f);
    source_.mute(true);
    source_.clip(Clip("music", 10.0f));
    source_.Play();
    // The one-shot's own scale multiplies the source's volume: 0.5 * 0.5 = 0.25 in its record.
    source_.PlayOneShot(Clip("hit", 1.0f), 0.5f);
    ASSERT_EQ(silent_.played().size(), 2u);
    for (const auto& r : silent_.played()) EXPECT_TRUE(r.muted) << r.clipName;
    EXPECT_FLOAT_EQ(silent_.played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(silent_.played()[1].volume, 0.25f);

    // Changing the source reaches what is already playing.
    source_.mute(false);
    source_.volume(0.8f);
    const auto main = silent_.played()[0].voice;
    const auto shot = silent_.played()[1].voice;
    // LevelOf can come back empty, so both results are checked before they are dereferenced.
    ASSERT_TRUE(silent_.LevelOf(main) && silent_.LevelOf(shot));
    EXPECT_FALSE(silent_.LevelOf(main)->muted);
    EXPECT_FALSE(silent_.LevelOf(shot)->muted);
    EXPECT_FLOAT_EQ(silent_.LevelOf(main)->volume, 0.8f);
    // The shot keeps its scale of 0.5 after it has started, so the new source volume gives 0.8 *
    // 0.5 = 0.4 and not 0.8.
    EXPECT_FLOAT_EQ(silent_.LevelOf(shot)->volume, 0.4f);
    source_.mute(true);
    EXPECT_TRUE(silent_.LevelOf(shot)->muted);
}

TEST_F(AudioSourceFixture, VolumeStaysWithinRange) {
    const struct {
        float set;
        float read;
    } cases[] = {{-1.0f, 0.0f}, {0.3f, 0.3f}, {2.0f, 1.0f}};
    for (const auto& c : cases) {
        source_.volume(c.set);
        EXPECT_FLOAT_EQ(source_.volume(), c.read) << c.set;
    }
    source_.volume(1.0f);
    // The limit holds for the product too: 1.0 * 3.0 reaches the backend as 1.0.
    source_.PlayOneShot(Clip("loud", 1.0f), 3.0f);
    EXPECT_FLOAT_EQ(silent_.played().back().volume, 1.0f);
}

TEST_F(AudioSourceFixture, IsPlayingEndsAfterTheClipLengthInGameTime) {
    source_.clip(Clip("half", 0.5f));
    source_.Play();
    runtime_.StepFrames(29);  // 0.483 s
    EXPECT_TRUE(source_.isPlaying());
    runtime_.StepFrames(2);  // 0.517 s
    EXPECT_FALSE(source_.isPlaying());

    // Stopped game time holds the clip where it is.
    source_.Play();
    Time::timeScale(0.0f);
    // Two seconds' worth of frames, four times the clip's length, yet no game time passes. The
    // scale must return to 1 before the next steps, or the clip would never end.
    runtime_.StepFrames(120);
    EXPECT_TRUE(source_.isPlaying());
    Time::timeScale(1.0f);
    runtime_.StepFrames(31);
    EXPECT_FALSE(source_.isPlaying());
}

TEST_F(AudioSourceFixture, LoopingPlaysUntilStopped) {
    source_.clip(Clip("loop", 0.5f));
    source_.loop(true);
    source_.Play();
    // Three seconds, six times through the half-second clip.
    runtime_.StepFrames(180);
    EXPECT_TRUE(source_.isPlaying());
    EXPECT_TRUE(silent_.played().back().loop);
    source_.Stop();
    EXPECT_FALSE(source_.isPlaying());
    EXPECT_EQ(silent_.playingCount(), 0);
}

// Giving the constructor a frame count and a file, in place of samples, makes a streamed clip. Its
// length then comes from the numbers alone: 88200 frames / 44100 Hz = 2 s, on either side of which
// the steps below look.
TEST_F(AudioSourceFixture, AStreamedClipIsRecordedAsStreamedAndLoopsOrEndsLikeOneInMemory) {
    // Two seconds streamed from a file the silent backend never opens.
    const auto track = std::make_shared<AudioClip>("track", 2, 44100, std::int64_t{88200}, "track.ogg");
    const struct {
        bool loop;
        bool playingAfterItsLength;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop ? "looping" : "once");
        source_.clip(track);
        source_.loop(c.loop);
        source_.Play();
        ASSERT_FALSE(silent_.played().empty());
        // A reference into the record list, so it is read before the next Play can add to that
        // list.
        const auto& record = silent_.played().back();
        EXPECT_TRUE(record.streamed);
        EXPECT_EQ(record.loop, c.loop);
        EXPECT_EQ(record.clipName, "track");
        runtime_.StepFrames(119);  // 1.98 s
        EXPECT_TRUE(source_.isPlaying());
        runtime_.StepFrames(2);  // 2.02 s
        EXPECT_EQ(source_.isPlaying(), c.playingAfterItsLength);
        // Ends the looping voice before the next case starts its own.
        source_.Stop();
    }
    // A clip in memory is not.
    source_.PlayOneShot(Clip("hit", 0.5f));
    EXPECT_FALSE(silent_.played().back().streamed);
}

TEST_F(AudioSourceFixture, PlayRestartsTheClipAndStopSilencesEverything) {
    source_.clip(Clip("a", 5.0f));
    source_.Play();
    source_.clip(Clip("b", 5.0f));
    source_.Play();
    source_.PlayOneShot(Clip("shot", 5.0f));
    // The second Play replaced the first; the one-shot plays beside it.
    EXPECT_EQ(silent_.playingCount(), 2);
    // The first record belongs to clip "a"; its voice was ended by the second Play, not left to
    // run under the new clip.
    EXPECT_FALSE(silent_.IsPlaying(silent_.played()[0].voice));
    source_.Stop();
    EXPECT_FALSE(source_.isPlaying());
    EXPECT_EQ(silent_.playingCount(), 0);
    // The assigned clip stays assigned and plays again.
    source_.Play();
    EXPECT_TRUE(source_.isPlaying());
    EXPECT_EQ(silent_.played().back().clipName, "b");
}

TEST_F(AudioSourceFixture, AnEmptyClipPlaysNothing) {
    source_.clip(nullptr);
    source_.Play();
    source_.PlayOneShot(nullptr);
    // A null clip leaves no record at all, not merely a voice that has ended.
    EXPECT_TRUE(silent_.played().empty());
    EXPECT_FALSE(source_.isPlaying());
}

TEST_F(AudioSourceFixture, AnInactiveSourcePlaysNothingAndDisablingStopsIt) {
    const auto clip = Clip("music", 10.0f);
    source_.clip(clip);
    source_.enabled(false);
    source_.Play();
    // Disabling the component blocks one-shots as well as the main clip, and enabling it again
    // doesn't make up for the plays that were refused.
    source_.PlayOneShot(clip);
    EXPECT_TRUE(silent_.played().empty());

    source_.enabled(true);
    source_.Play();
    source_.PlayOneShot(clip);
    EXPECT_EQ(silent_.playingCount(), 2);
    // Here the whole object goes inactive rather than the component, and this has to silence the
    // one-shot along with the main voice.
    object_.SetActive(false);
    EXPECT_EQ(silent_.playingCount(), 0);
    EXPECT_FALSE(source_.isPlaying());
}

TEST_F(AudioSourceFixture, ReplacingTheBackendDropsOldVoices) {
    source_.clip(Clip("music", 10.0f));
    source_.Play();
    // Puts a new silent backend in place of the old one. The source must not go on reporting the
    // voice it started there, and from here on the test reads the new backend through AudioSystem.
    AudioSystem::Of(runtime_).UseSilent();
    EXPECT_FALSE(source_.isPlaying());
    source_.Play();
    EXPECT_TRUE(source_.isPlaying());
    EXPECT_EQ(AudioSystem::Of(runtime_).silent()->playingCount(), 1);
}

}  // namespace
}  // namespace engine
