/*
 * Sound is checked from the samples up: clips are synthesized, made in steps, stored in files and
 * resampled, then played through AudioPlayer, first on the silent mixer and then through SDL.
 * Audio is shared static state, so the tests set it up with Init or InitLater, and the playing
 * tests look at its voices and at its history of started sounds. On the silent mixer time passes
 * through Audio::Update, which lets a test step just past a clip's end without waiting. The device
 * tests choose SDL's driver through the environment before they start Audio, because the driver is
 * picked when the device opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Log.h"

using namespace rb;

namespace {

// Starts each test on the silent mixer with an empty history and gathers error messages. Players
// local to a test body are destroyed before TearDown runs, so their sounds are gone by the time
// Audio shuts down.
class AudioTest : public ::testing::Test {
protected:
    std::vector<std::string> errors;
    int sink = 0;

    void SetUp() override {
        Audio::Init(true);
        Audio::ClearHistory();
        sink = Log::AddSink([this](LogLevel level, std::string_view, std::string_view message) {
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        Audio::Shutdown();
        Audio::ClearHistory();
    }
    // An unknown name fails the test but still returns null, because EXPECT does not leave the
    // function; callers that dereference the result need a registered name.
    static const AudioClip* C(const char* name) {
        const AudioClip* clip = Audio::Clip(name);
        EXPECT_NE(clip, nullptr) << name;
        return clip;
    }
};

} // namespace

// ------------------------------------------------------------------ clips

// The clips a start takes (from the worker, read from the build's clip files)
// are the synthesis, sample for sample: a changed synthesis is never shadowed
// by old files.
TEST_F(AudioTest, EveryNamedClipFromTheWorkerIsItsSynthesis) {
    for (std::string_view name : SynthesizedClipNames()) {
        SCOPED_TRACE(std::string(name));
        ASSERT_NE(Audio::Clip(name), nullptr);
        // Compared without a tolerance: a difference in a single sample fails.
        EXPECT_EQ(Audio::Clip(name)->samples, SynthesizeClip(name).samples);
    }
}

// Made a piece at a time (where no thread makes it aside), a clip is the same
// samples as made at once: the music over many steps, another clip in one.
TEST(AudioClipsTest, AClipMadeInStepsIsItsSynthesis) {
    struct Case {
        const char* name;
        bool manySteps;
    };
    for (const Case& c : {Case{"music", true}, Case{"coin", false}, Case{"no-such-clip", false}}) {
        ClipInSteps making(c.name);
        // Counts calls to Step, the last one included: a clip finished by its first call gives 1.
        // An unknown name also finishes, with no samples, just as SynthesizeClip returns none for
        // it.
        int steps = 1;
        while (!making.Step()) ++steps;
        EXPECT_EQ(steps > 10, c.manySteps) << c.name << ": " << steps << " steps";
        EXPECT_TRUE(making.Step()) << c.name << ": stays made";
        EXPECT_EQ(making.Take().samples, SynthesizeClip(c.name).samples) << c.name;
    }
    // Abandoned after one step, so Take has to make the rest itself before it hands the samples
    // over.
    ClipInSteps unfinished("music");
    EXPECT_FALSE(unfinished.Step());
    EXPECT_EQ(unfinished.Take().samples, SynthesizeClip("music").samples) << "Take finishes it";
}

TEST(AudioClipsTest, AClipFileKeepsItsSamplesAndAnyOtherFileIsRefused) {
    const std::string path = ::testing::TempDir() + "clip-file-test.clip";
    // These values are exact in binary floating point, so the samples read back can be compared
    // for equality.
    AudioClip clip{"tone", 22050, {0.0f, 0.5f, -1.0f, 0.25f}};
    ASSERT_TRUE(WriteClipFile(path, clip));
    AudioClip read;
    ASSERT_TRUE(ReadClipFile(path, "tone", read));
    EXPECT_EQ(read.name, "tone");
    EXPECT_EQ(read.sampleRate, 22050);
    EXPECT_EQ(read.samples, clip.samples);

    auto rewrite = [&](const std::string& bytes) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    std::string whole;
    {
        ASSERT_TRUE(WriteClipFile(path, clip));
        std::FILE* f = std::fopen(path.c_str(), "rb");
        // Has to hold the whole file: a longer one would be cut here, and the damaged copies below
        // would no longer differ from a good file in just the one way each names.
        char buffer[256];
        size_t n = std::fread(buffer, 1, sizeof buffer, f);
        std::fclose(f);
        whole.assign(buffer, n);
    }
    // Each entry damages a good file in one way. The tag case swaps the first seven bytes for
    // seven others, so the length stays right and the tag alone must cause the refusal.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", whole.substr(0, whole.size() - 2)},
        {"a byte too many", whole + "x"},
        {"another tag", "XBCLIP1" + whole.substr(7)},
        {"header only", whole.substr(0, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rewrite(c.bytes);
        AudioClip out;
        EXPECT_FALSE(ReadClipFile(path, "tone", out));
    }
    EXPECT_FALSE(ReadClipFile(path + ".none", "tone", read));
    std::remove(path.c_str());
}


TEST(AudioClipsTest, EveryNamedClipIsAudibleInRangeAndStartsAndEndsAtRest) {
    const std::vector<std::string> names = {"click", "pop",   "chime",  "success", "fail",   "coin",  "water",
                                            "egg_crack", "spray", "cheer", "cheer2", "cheer3", "music"};
    // Together with the lookups below this pins the list: a clip added to the synthesis but not
    // here fails on the count.
    ASSERT_EQ(SynthesizedClipNames().size(), names.size());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const AudioClip* clip = Audio::Clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, kClipSampleRate);
        ASSERT_FALSE(clip->samples.empty());
        EXPECT_GT(clip->Duration(), 0.02);
        float peak = 0;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s));
            // ASSERT rather than EXPECT, so one bad clip stops at its first bad sample instead of
            // reporting thousands.
            ASSERT_LE(std::fabs(s), 1.0f);
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.2f);  // audible
        // Envelopes open and close the clip: no step at either end (a click).
        EXPECT_LT(std::fabs(clip->samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f);
        size_t step = 0;
        for (size_t i = 1; i < clip->samples.size(); ++i) {
            // The largest jump between neighbouring samples, in whole thousandths: a jump of
            // 0.4567 counts as 456. The limit of 500 below therefore means a jump of less than
            // 0.5.
            step = std::max(step, size_t(std::fabs(clip->samples[i] - clip->samples[i - 1]) * 1000));
        }
        if (name != "click" && name != "egg_crack" && name != "spray" && name != "water") {
            EXPECT_LT(step, 500u) << "tonal clips change smoothly";
        }
    }
    EXPECT_NEAR(Audio::Clip("music")->Duration(), 8.0, 0.25);
    EXPECT_EQ(Audio::Clip("no-such-clip"), nullptr);
    EXPECT_EQ(SynthesizeClip("coin").samples, Audio::Clip("coin")->samples) << "same samples every start";
    EXPECT_TRUE(SynthesizeClip("no-such-clip").samples.empty());
}

TEST(AudioClipsTest, ResamplingChangesLengthAndInterpolatesLinearly) {
    AudioClip ramp{"ramp", kClipSampleRate, {0.0f, 1.0f, -1.0f}};
    EXPECT_EQ(ResampleClip(ramp, 1.0f).samples, ramp.samples);
    // Output sample i is read at position i times the pitch. At 0.5 the positions are 0, 0.5, 1,
    // 1.5 and 2, and the halves fall midway between neighbours: 0.5 between 0 and 1, 0 between 1
    // and -1. At 2 the positions are 0 and 2, which skips the middle sample. At the clamped 4 the
    // second position is already past the end, so one sample is left.
    EXPECT_EQ(ResampleClip(ramp, 0.5f).samples, (std::vector<float>{0.0f, 0.5f, 1.0f, 0.0f, -1.0f}));
    EXPECT_EQ(ResampleClip(ramp, 2.0f).samples, (std::vector<float>{0.0f, -1.0f}));
    EXPECT_EQ(ResampleClip(ramp, 100.0f).samples.size(), 1u);  // clamped to 4
    EXPECT_TRUE(ResampleClip(AudioClip{}, 2.0f).samples.empty());

    const AudioClip& chime = *Audio::Clip("chime");
    // Halving can leave part of a sample over, hence a tolerance of a millisecond instead of
    // equality.
    EXPECT_NEAR(ResampleClip(chime, 2.0f).Duration(), chime.Duration() / 2, 1e-3);
}

// ------------------------------------------------------------------ players (silent mixer)

TEST_F(AudioTest, OneShotsMixAreRecordedAndEndOnTheClock) {
    AudioPlayer effects("effects");
    effects.PlayOneShot(C("click"));
    effects.PlayOneShot(C("chime"), 0.5f);
    EXPECT_EQ(Audio::ActiveVoiceCount(), 2);
    EXPECT_TRUE(effects.IsPlaying());

    auto history = Audio::History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].clip, "click");
    EXPECT_EQ(history[1].clip, "chime");
    EXPECT_EQ(history[1].player, "effects");
    EXPECT_EQ(history[1].playerId, effects.Id());
    EXPECT_TRUE(history[1].oneShot);
    EXPECT_FALSE(history[1].loop);
    EXPECT_FLOAT_EQ(history[1].volume, 0.5f);

    // Ends 0.01 seconds after the click but before the chime does. The next Update adds to this
    // time, so a further chime's length is sure to pass the chime's end too.
    Audio::Update(C("click")->Duration() + 0.01);
    EXPECT_FALSE(Audio::IsClipPlaying("click"));
    EXPECT_TRUE(Audio::IsClipPlaying("chime"));
    Audio::Update(C("chime")->Duration());
    EXPECT_FALSE(effects.IsPlaying());
    // The history outlives the sounds: a clip still counts as played after its voice has ended.
    EXPECT_TRUE(Audio::WasPlayed("click"));
    EXPECT_TRUE(Audio::WasPlayed("chime"));
    EXPECT_FALSE(Audio::WasPlayed("coin"));
}

TEST_F(AudioTest, LoopPlayerLoopsPausesResumesAndStops) {
    AudioPlayer loop("loop");
    loop.SetLoop(true);
    loop.SetClip(C("coin"));
    loop.Play();
    Audio::Update(60.0);  // far past the clip's length
    EXPECT_TRUE(Audio::IsLooping("coin"));
    EXPECT_TRUE(loop.IsPlaying());

    loop.Pause();
    EXPECT_FALSE(Audio::IsLooping("coin"));
    EXPECT_FALSE(loop.IsPlaying());
    // A paused voice is kept and still counted as active, although neither IsPlaying nor IsLooping
    // reports it.
    EXPECT_EQ(Audio::ActiveVoiceCount(), 1);
    loop.UnPause();
    EXPECT_TRUE(Audio::IsLooping("coin"));

    loop.Play();  // restarts: still one sound, not two
    EXPECT_EQ(Audio::ActiveVoiceCount(), 1);
    loop.Stop();
    EXPECT_FALSE(Audio::IsLooping("coin"));
    EXPECT_EQ(Audio::ActiveVoiceCount(), 0);

    auto history = Audio::History();
    // One entry for each of the two Play calls. Pausing and resuming start nothing new, so they
    // leave no entry.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_TRUE(history[0].loop);
    EXPECT_FALSE(history[0].oneShot);
}

TEST_F(AudioTest, PausedOneShotsDoNotRunOutAndPlayKeepsOneShots) {
    AudioPlayer player("p");
    player.PlayOneShot(C("pop"));
    player.Pause();
    // Time that passes during a pause is not taken from the sound, so the one-shot is still there
    // to resume.
    Audio::Update(10.0);
    EXPECT_EQ(Audio::ActiveVoiceCount(), 1);
    player.SetClip(C("music"));
    player.Play();  // resumes the paused one-shot and adds the clip
    EXPECT_TRUE(Audio::IsClipPlaying("pop"));
    EXPECT_TRUE(Audio::IsClipPlaying("music"));
    // The player was never set to loop, so its clip is playing but is not reported as looping.
    EXPECT_FALSE(Audio::IsLooping("music"));
}

TEST_F(AudioTest, MutedSoundsStillCountAsPlayedAndVolumeIsClamped) {
    AudioPlayer player("muted");
    player.SetVolume(0.0f);
    player.PlayOneShot(C("chime"));
    EXPECT_TRUE(Audio::WasPlayed("chime"));
    EXPECT_FLOAT_EQ(Audio::History().back().volume, 0.0f);

    player.SetVolume(7.0f);
    EXPECT_FLOAT_EQ(player.Volume(), 1.0f);
    // Comparisons with NaN are false, so a clamp can let it through depending on how it is
    // written; here it has to come out as silence.
    player.SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(player.Volume(), 0.0f);
    player.SetVolume(0.5f);
    player.PlayOneShot(C("click"), 0.5f);
    // The recorded volume is the player's times the one-shot's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Audio::History().back().volume, 0.25f);
}

TEST_F(AudioTest, PitchShortensTheSoundAndIsRecorded) {
    AudioPlayer player("pitched");
    player.SetPitch(2.0f);
    player.PlayOneShot(C("chime"));
    EXPECT_FLOAT_EQ(Audio::History().back().pitch, 2.0f);
    // At pitch 2 the chime lasts half its length; the extra 0.01 seconds steps clear of the exact
    // end.
    Audio::Update(C("chime")->Duration() / 2 + 0.01);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioTest, DestroyedPlayerTakesItsSoundsAlong) {
    {
        AudioPlayer music("music");
        music.SetLoop(true);
        music.SetClip(C("music"));
        music.Play();
        EXPECT_TRUE(Audio::IsLooping("music"));
    }
    EXPECT_FALSE(Audio::IsLooping("music"));
    EXPECT_EQ(Audio::ActiveVoiceCount(), 0);
}

TEST_F(AudioTest, OnlyRegisteredClipsPlay) {
    AudioPlayer player("p");
    AudioClip local{"beep", kClipSampleRate, std::vector<float>(100, 0.1f)};
    player.PlayOneShot(&local);
    player.PlayOneShot(nullptr);
    player.Play();  // no clip set
    // None of the three calls above starts a sound or enters the history; together they log two
    // errors.
    EXPECT_TRUE(Audio::History().empty());
    EXPECT_EQ(errors.size(), 2u);

    // The registered clip is known by the pointer returned here, the same one Clip gives for its
    // name. A name already in use or a clip without samples gives null.
    const AudioClip* beep = Audio::RegisterClip(local);
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(Audio::Clip("beep"), beep);
    EXPECT_EQ(Audio::RegisterClip(local), nullptr) << "a taken name";
    EXPECT_EQ(Audio::RegisterClip(AudioClip{"empty", kClipSampleRate, {}}), nullptr);
    player.PlayOneShot(beep);
    EXPECT_TRUE(Audio::WasPlayed("beep"));
}

// ------------------------------------------------------------------ the SDL mixer

TEST(AudioDeviceTest, DummyDriverOpensTheMixerAndKeepsTheSameBooks) {
    // The variable belongs to the whole process and must be set before Init, since SDL reads it
    // when its audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Init(false);
    EXPECT_FALSE(Audio::IsSilent());
    Audio::ClearHistory();
    {
        AudioPlayer effects("effects"), music("music");
        effects.SetPitch(1.37f);
        effects.PlayOneShot(Audio::Clip("success"));
        effects.PlayOneShot(Audio::Clip("success"));  // the pitched copy is reused
        music.SetLoop(true);
        music.SetClip(Audio::Clip("music"));
        music.Play();
        music.SetVolume(0.3f);
        EXPECT_TRUE(Audio::IsLooping("music"));
        music.Pause();
        EXPECT_FALSE(Audio::IsLooping("music"));
        music.UnPause();
        EXPECT_TRUE(Audio::IsLooping("music"));
        music.Stop();
        EXPECT_FALSE(Audio::IsLooping("music"));
        for (int i = 0; i < 40; ++i) effects.PlayOneShot(Audio::Clip("chime"));  // more than the first channels
        Audio::Update(1.0 / 60.0);
    }
    // 2 successes, 1 start of the music and 40 chimes make 43: no one-shot is dropped from the
    // history for want of a channel, and pausing, resuming and volume changes add nothing.
    EXPECT_EQ(Audio::History().size(), 43u);
    EXPECT_TRUE(Audio::WasPlayed("success"));
    Audio::Shutdown();
    EXPECT_TRUE(Audio::IsSilent());
}

TEST(AudioDeviceTest, MissingDriverFallsBackToSilence) {
    setenv("SDL_AUDIODRIVER", "riddlebox-no-such-driver", 1);
    Audio::Init(false);
    EXPECT_TRUE(Audio::IsSilent());
    AudioPlayer player("p");
    player.PlayOneShot(Audio::Clip("pop"));
    // The fallback keeps the books like a chosen silent start, so game code that asks whether a
    // sound is playing needs no special case.
    EXPECT_TRUE(player.IsPlaying());
    Audio::Shutdown();
    // Puts the working driver back, because later tests in this process inherit the variable.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A page opens the device on the first tap: until then sounds play silently,
// in the books; the music looping then goes on the device, paused if it was.
TEST(AudioDeviceTest, ADeviceOpenedLaterTakesTheLoopsStillPlaying) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::InitLater();
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_TRUE(Audio::DeviceWaiting());
    Audio::ClearHistory();
    {
        // Three states to carry over to the device: a one-shot, a running loop whose volume was
        // changed, and a loop that is paused when the device opens.
        AudioPlayer effects("effects"), music("music"), paused("paused");
        effects.PlayOneShot(Audio::Clip("pop"));
        music.SetLoop(true);
        music.SetClip(Audio::Clip("music"));
        music.Play();
        music.SetVolume(0.4f);
        paused.SetLoop(true);
        paused.SetClip(Audio::Clip("chime"));
        paused.Play();
        paused.Pause();
        EXPECT_TRUE(Audio::IsLooping("music"));

        Audio::OpenDevice();
        EXPECT_FALSE(Audio::IsSilent());
        EXPECT_FALSE(Audio::DeviceWaiting());
        Audio::Update(1.0 / 60.0);
        // On the device now: the loop lives on while the device plays it.
        EXPECT_TRUE(Audio::IsLooping("music"));
        EXPECT_TRUE(music.IsPlaying());
        EXPECT_FALSE(paused.IsPlaying());
        // Resuming shows that the paused loop was carried over with its pause, not dropped when
        // the device opened.
        paused.UnPause();
        EXPECT_TRUE(Audio::IsLooping("chime"));
        music.Stop();
        EXPECT_FALSE(Audio::IsLooping("music"));
        Audio::OpenDevice();  // once is enough; a second call changes nothing
        EXPECT_FALSE(Audio::IsSilent());
    }
    EXPECT_TRUE(Audio::WasPlayed("pop"));
    Audio::Shutdown();
    EXPECT_FALSE(Audio::DeviceWaiting());
}

// Without a driver the later device stays silent, and sounds go on as before.
TEST(AudioDeviceTest, ADeviceOpenedLaterWithoutADriverStaysSilent) {
    setenv("SDL_AUDIODRIVER", "riddlebox-no-such-driver", 1);
    Audio::InitLater();
    AudioPlayer music("music");
    music.SetLoop(true);
    music.SetClip(Audio::Clip("music"));
    music.Play();
    // The open fails for want of a driver, and the loop started before it must survive that in the
    // silent books.
    Audio::OpenDevice();
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_TRUE(Audio::IsLooping("music"));
    music.Stop();
    Audio::Shutdown();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
