/*
 * Runs MixerAudioBackend on the real SDL_mixer, mostly with SDL's dummy driver, so voices end by
 * the wall clock and not by game time. Play returns a voice id, or 0 when nothing started, and the
 * id is then used for SetLevel, Stop and IsPlaying. Clips in memory play side by side, while
 * streamed clips share a single music stream. SDL takes its driver from an environment variable,
 * so that has to be set before a backend opens the device. The last two tests go through
 * AudioSystem and AudioSource, including the fall back to silence.
 */
#include "engine/audio/MixerAudioBackend.hpp"

#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {
namespace {

// Builds a quiet sine as interleaved samples. The integer division i / channels gives each channel
// of a frame the same value, and the peak of 8000 stays far inside the 16-bit range. By default
// this is 22050 Hz mono, so 5 s are 110250 samples.
std::shared_ptr<AudioClip> Tone(std::string name, float seconds, int channels = 1, int rate = 22050) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i / channels) * 0.05));
    }
    return std::make_shared<AudioClip>(std::move(name), channels, rate, std::move(samples));
}

// A background track as the build renders it, opened as a stream.
std::shared_ptr<AudioClip> RenderedTrack(const std::string& name) {
    // An unset or empty variable falls back to the built-in folder. The stream is opened directly,
    // so no resource loader has to be registered.
    const char* assets = std::getenv("SPEARSTAND_ASSETS_DIR");
    const std::filesystem::path folder = assets && *assets ? assets : SPEARSTAND_ASSETS_DIR_DEFAULT;
    return AudioClip::OpenStream(folder / "sounds" / (name + ".ogg"), name);
}

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid after the variable changes.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An empty old_ means the variable didn't exist, and it is removed again rather than left
        // behind as an empty string.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Plays through SDL_mixer on SDL's dummy driver, which mixes in real time without a sound card.
class MixerFixture : public testing::Test {
  protected:
    // Declared before mixer_ so that the driver is chosen when the mixer opens the device, and the
    // old value returns only after the mixer is gone.
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    MixerAudioBackend mixer_;
};

TEST_F(MixerFixture, PlaysAndStopsVoices) {
    ASSERT_TRUE(mixer_.isOpen());
    const auto clip = Tone("tone", 5.0f, 2, 44100);
    const AudioVoiceId a = mixer_.Play({clip, 1.0f, false, false, false});
    // This tone has no owner left after the statement. It still plays because the backend drops
    // clips whose source is gone on the next Play, so a Play added before the checks below would
    // silence it.
    const AudioVoiceId b = mixer_.Play({Tone("other", 5.0f), 0.5f, true, false, true});
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(mixer_.IsPlaying(a));
    EXPECT_TRUE(mixer_.IsPlaying(b));
    mixer_.SetLevel(a, 0.2f, true);
    mixer_.Stop(a);
    EXPECT_FALSE(mixer_.IsPlaying(a));
    EXPECT_TRUE(mixer_.IsPlaying(b));
    mixer_.Stop(a);  // again: nothing happens
    // Id 0 stands for no voice, so a caller may stop whatever Play returned without testing it
    // first.
    mixer_.Stop(0);
    EXPECT_TRUE(mixer_.IsPlaying(b));
}

TEST_F(MixerFixture, EmptyClipsPlayNothing) {
    // No clip and a clip without samples are treated alike: both give id 0.
    EXPECT_EQ(mixer_.Play({nullptr, 1.0f, false, false, false}), 0u);
    EXPECT_EQ(mixer_.Play({std::make_shared<AudioClip>("silence", 1, 44100, std::vector<std::int16_t>{}), 1.0f, false,
                           false, false}),
              0u);
}

TEST_F(MixerFixture, AnEndedVoiceDoesNotControlTheNextSoundOnItsChannel) {
    // 0.02 s at 22050 Hz is 441 samples.
    const AudioVoiceId shortVoice = mixer_.Play({Tone("blip", 0.02f), 1.0f, false, false, true});
    ASSERT_NE(shortVoice, 0u);
    // The dummy driver mixes in real time; give it ample time to reach the end of 20 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Polls until the voice ends, with a deadline so that a voice that never ends fails the check
    // below instead of hanging the run.
    while (mixer_.IsPlaying(shortVoice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(mixer_.IsPlaying(shortVoice));
    // Looped, so it can't end by itself while the test is looking.
    const AudioVoiceId next = mixer_.Play({Tone("long", 5.0f), 1.0f, false, true, false});
    ASSERT_NE(next, 0u);
    // The old id is stale by now. Even if the new sound took over the same channel, stopping the
    // old id must leave it alone.
    mixer_.Stop(shortVoice);
    EXPECT_TRUE(mixer_.IsPlaying(next));
}

TEST_F(MixerFixture, MoreVoicesThanChannelsStillPlay) {
    std::vector<AudioVoiceId> voices;
    const auto clip = Tone("tone", 5.0f);
    // 80 clips of 5 s are started at once, and all must still be playing afterwards. Taking a
    // channel from an older voice to serve a newer one would fail the check.
    for (int i = 0; i < 80; ++i) voices.push_back(mixer_.Play({clip, 0.1f, false, false, true}));
    for (AudioVoiceId v : voices) EXPECT_TRUE(mixer_.IsPlaying(v));
}

TEST_F(MixerFixture, AClipFreedWhilePlayingIsHaltedNotReadAfterItsEnd) {
    auto clip = Tone("gone", 5.0f);
    const AudioVoiceId voice = mixer_.Play({clip, 1.0f, false, false, false});
    ASSERT_TRUE(mixer_.IsPlaying(voice));
    // Drops the test's only reference. The backend must not keep the clip alive itself, or the
    // sweep on the next Play would find nothing to halt.
    clip.reset();
    // The next play sweeps converted clips whose source is gone.
    const AudioVoiceId next = mixer_.Play({Tone("next", 1.0f), 1.0f, false, false, false});
    EXPECT_FALSE(mixer_.IsPlaying(voice));
    EXPECT_TRUE(mixer_.IsPlaying(next));
}

TEST_F(MixerFixture, StreamsMusicFromItsFileBesideTheEffects) {
    const auto track = RenderedTrack("music_menu_1");
    ASSERT_TRUE(track);
    const AudioVoiceId music = mixer_.Play({track, 0.6f, false, true, false});
    const AudioVoiceId effect = mixer_.Play({Tone("hit", 5.0f), 1.0f, false, false, true});
    ASSERT_NE(music, 0u);
    ASSERT_NE(effect, 0u);
    EXPECT_NE(music, effect);
    EXPECT_TRUE(mixer_.IsPlaying(music));
    EXPECT_TRUE(mixer_.IsPlaying(effect));
    mixer_.SetLevel(music, 0.0f, true);
    EXPECT_TRUE(mixer_.IsPlaying(music)) << "muting keeps the stream going";

    // Stopping one kind leaves the other alone.
    mixer_.Stop(effect);
    // An effect and the stream are stopped by different SDL_mixer calls, so an id has to lead to
    // the right kind of voice.
    EXPECT_TRUE(mixer_.IsPlaying(music));
    mixer_.Stop(music);
    EXPECT_FALSE(mixer_.IsPlaying(music));
    mixer_.Stop(music);  // again: nothing happens
    const AudioVoiceId again = mixer_.Play({track, 0.6f, false, true, false});
    EXPECT_NE(again, music) << "ids are never reused";
    EXPECT_TRUE(mixer_.IsPlaying(again));
}

TEST_F(MixerFixture, ANewStreamEndsThePreviousOne) {
    const auto menu = RenderedTrack("music_menu_1");
    const auto battle = RenderedTrack("music_battle_1");
    ASSERT_TRUE(menu && battle);
    const AudioVoiceId first = mixer_.Play({menu, 1.0f, false, true, false});
    // SDL_mixer's music functions play one track at a time, so starting the second stream ends the
    // first, and the first id must then report that it isn't playing.
    const AudioVoiceId second = mixer_.Play({battle, 1.0f, false, true, false});
    ASSERT_NE(second, 0u);
    EXPECT_FALSE(mixer_.IsPlaying(first));
    EXPECT_TRUE(mixer_.IsPlaying(second));
    // The ended voice no longer controls the stream that took its place.
    mixer_.Stop(first);
    mixer_.SetLevel(first, 0.0f, true);
    EXPECT_TRUE(mixer_.IsPlaying(second));
}

TEST_F(MixerFixture, AStreamPlayedOnceEndsAtItsEndAndALoopedOneGoesOn) {
    const auto track = RenderedTrack("music_battle_1");
    ASSERT_TRUE(track);
    const struct {
        bool loop;
        bool playingAfterTheEnd;
    } cases[] = {{false, false}, {true, true}};
    // The fourth field given to Play below is the loop flag, the only thing that differs between
    // the two cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop ? "looped" : "once");
        const AudioVoiceId voice = mixer_.Play({track, 1.0f, false, c.loop, false});
        ASSERT_TRUE(mixer_.IsPlaying(voice));
        // Jump close to the end rather than wait out the whole track (the dummy driver mixes in real time).
        ASSERT_EQ(Mix_SetMusicPosition(track->length() - 0.1), 0) << Mix_GetError();
        // About 0.1 s of the track is left, so 0.8 s is ample for a single pass. The looped voice
        // keeps playing, so its case waits out the whole 0.8 s and proves that it got past the
        // end.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
        while (mixer_.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(mixer_.IsPlaying(voice), c.playingAfterTheEnd);
        mixer_.Stop(voice);
    }
}

TEST_F(MixerFixture, AStreamWhoseFileIsGonePlaysNothing) {
    const auto scratch = std::filesystem::temp_directory_path() / "mixer_test_gone.ogg";
    const auto track = std::make_shared<AudioClip>("gone", 2, 44100, std::int64_t{44100}, scratch);
    // Removes a file an earlier run may have left there; removing one that doesn't exist is no
    // error. Building the clip beforehand was fine, as it only notes the path and the frame count.
    std::filesystem::remove(scratch);
    LogCapture log;
    const AudioVoiceId voice = mixer_.Play({track, 1.0f, false, true, false});
    EXPECT_EQ(voice, 0u);
    // The id is 0 here, and asking about 0 is allowed and answers no.
    EXPECT_FALSE(mixer_.IsPlaying(voice));
    EXPECT_THAT(log.lines(), testing::Contains(testing::HasSubstr("cannot open the stream")));
}

TEST(MixerAudioBackend, NoDeviceMeansNoSoundAndNoFailure) {
    // SDL has no driver of this name, so opening the device fails as it would on a machine without
    // sound.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    // Capturing starts before the mixer is built, since the message expected below comes from the
    // failed opening.
    LogCapture log;
    {
        MixerAudioBackend mixer;
        EXPECT_FALSE(mixer.isOpen());
        const AudioVoiceId voice = mixer.Play({Tone("tone", 1.0f), 1.0f, false, false, false});
        EXPECT_EQ(voice, 0u);
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
    EXPECT_THAT(log.lines(), testing::Contains(testing::StartsWith("Audio: no sound")));

    // The game asks for the device and carries on silently, sources still working.
    Runtime runtime;
    // A failed UseDevice returns false and leaves a silent backend in place. The source's voice
    // then runs on that one, which is why isPlaying is true without a device.
    EXPECT_FALSE(AudioSystem::Of(runtime).UseDevice());
    ASSERT_NE(AudioSystem::Of(runtime).silent(), nullptr);
    auto& source = GameObject::Create("Music").AddComponent<AudioSource>();
    source.clip(Tone("music", 1.0f));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST(MixerAudioBackend, SourcesPlayThroughTheDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Runtime runtime;
    ASSERT_TRUE(AudioSystem::Of(runtime).UseDevice());
    // With the device in use there is no silent backend to hand out, the opposite of the test
    // above.
    EXPECT_EQ(AudioSystem::Of(runtime).silent(), nullptr);
    auto& source = GameObject::Create("Music").AddComponent<AudioSource>();
    source.clip(Tone("music", 5.0f));
    source.loop(true);
    source.Play();
    source.PlayOneShot(Tone("shot", 5.0f));
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // The music source streams its track.
    source.clip(RenderedTrack("music_battle_2"));
    // This has to be an ASSERT: without the track, Play would do nothing and the checks below
    // would blame the backend.
    ASSERT_TRUE(source.clip());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // Muting the source turns the stream down but must not end it.
    source.mute(true);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine
