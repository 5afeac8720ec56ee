/*
 * Checks decoding and mixing by writing tones of known pitch, length and loudness, playing them
 * through the AudioEngine singleton and measuring the samples that come out. In the fixture's
 * tests the engine is started without a device and the test pulls the mix itself, so playback
 * moves on only by the frames it asks for. The tone files are written once for the suite, while
 * the engine is ended and started again around each test. The two device tests at the end stand
 * outside the fixture and choose SDL's audio driver through the environment, which must happen
 * before the engine starts.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio/AudioEngine.h"
#include "audio/SoundDecoder.h"
#include "core/Log.h"
#include "writers/ToneFile.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;

constexpr double kAmplitude = 0.5;
// Lossy codecs ring a little around the tone's own peak.
constexpr double kStereoPeak = kAmplitude;
// Allowed deviation for measured peaks, on a scale where full volume is 1.
constexpr double kTolerance = 0.06;
// The root mean square of a sine is its amplitude over the square root of two.
constexpr double kRms = kAmplitude * 0.70710678;
// Frames per second of the mix, so mix(kRate / 5) plays 0.2 seconds.
constexpr int kRate = AudioEngine::kOutputRate;

class EngineAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("veltrane-audio-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        for (const char* ext : {".m4a", ".mp3", ".ogg"}) {
            ASSERT_TRUE(samplewriters::writeTone(file("tone", ext), 0.5, 440, kAmplitude)) << ext;
        }
        ASSERT_TRUE(samplewriters::writeTone(file("blip", ".m4a"), 0.1, 880, kAmplitude));
        // Half the usual amplitude leaves headroom: two of these together peak near 0.25 + 0.25 =
        // 0.5, well below full scale, so their sum can be compared exactly.
        ASSERT_TRUE(samplewriters::writeTone(file("soft", ".mp3"), 0.5, 440, kAmplitude / 2));
        // This file and the next have the extension of a sound but no sound in them, so the
        // failure has to come from decoding and not from a missing file.
        std::ofstream(file("garbage", ".m4a"), std::ios::binary) << std::string(4000, '\x5a');
        std::ofstream(file("notes", ".mp3")) << "these are not sounds\n";
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }
    // Ending first drops sounds and state left over from an earlier test, since the engine is
    // shared by the whole process. Volumes are set back to full because some tests change them.
    void SetUp() override {
        audio().end();
        audio().start(false);
        audio().setEffectsVolume(1);
        audio().setBackgroundMusicVolume(1);
    }
    void TearDown() override {
        // A test's log sink refers to its local variables, so it must not stay installed once the
        // test is over.
        engine::setLogSink({});
        audio().end();
    }

    static AudioEngine& audio() { return AudioEngine::instance(); }
    static std::string file(const std::string& stem, const std::string& ext) {
        return (folder_ / (stem + ext)).string();
    }
    // Pulls the next frames of the mix and so advances everything that is playing. The result is
    // interleaved stereo with two floats per frame: 4096 frames give 8192 values, left before
    // right.
    static std::vector<float> mix(std::size_t frames) {
        std::vector<float> out(frames * 2);
        audio().mix(out);
        return out;
    }
    // Largest absolute sample of both channels; an empty buffer gives 0.
    static float peak(const std::vector<float>& samples) {
        float p = 0;
        for (float s : samples) p = std::max(p, std::fabs(s));
        return p;
    }

    static inline fs::path folder_;
};

TEST_F(EngineAudio, EachFormatDecodesToStereoOfItsLengthAndLoudness) {
    for (const char* ext : {".m4a", ".mp3", ".ogg"}) {
        // The second rate shows that the decoder delivers the rate it is asked for, with the frame
        // count changing to match.
        for (int rate : {44100, 22050}) {
            const auto pcm = engine::SoundDecoder::decode(file("tone", ext), rate);
            ASSERT_TRUE(pcm.has_value()) << ext;
            EXPECT_EQ(pcm->rate, rate);
            // Half a second, give or take the encoder's priming and padding.
            EXPECT_NEAR(static_cast<double>(pcm->frames()), rate * 0.5, rate * 0.06) << ext << " at " << rate;
            // Loudness over the middle half, away from the codec's start and end.
            double sum = 0;
            std::size_t differ = 0;
            // For 22050 frames this covers 5512 up to 16537.
            const std::size_t from = pcm->frames() / 4, to = pcm->frames() * 3 / 4;
            for (std::size_t i = from; i < to; ++i) {
                // Samples are 16-bit integers; dividing by 32768 brings them to the -1 to 1 scale
                // of the amplitude.
                const double left = pcm->samples[i * 2] / 32768.0;
                sum += left * left;
                // Lossy coding may make the channels differ slightly, so only a gap above 64
                // steps, about 0.2 percent of full scale, counts.
                differ += std::abs(pcm->samples[i * 2] - pcm->samples[i * 2 + 1]) > 64 ? 1 : 0;
            }
            EXPECT_NEAR(std::sqrt(sum / static_cast<double>(to - from)), kRms, 0.03) << ext;
            EXPECT_EQ(differ, 0u) << ext << ": both channels carry the same tone";
        }
    }
}

TEST_F(EngineAudio, MalformedOrMissingSoundsGiveNothingAndALogLineNamingTheFile) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    for (const auto& path : {file("garbage", ".m4a"), file("notes", ".mp3"), file("absent", ".ogg")}) {
        // Cleared for each path, so the first line checked below belongs to this file and not to
        // the one before.
        lines.clear();
        EXPECT_EQ(audio().playEffect(path), AudioEngine::kNoEffect) << path;
        EXPECT_FALSE(audio().preloadEffect(path)) << path;
        EXPECT_FALSE(audio().playBackgroundMusic(path)) << path;
        ASSERT_FALSE(lines.empty()) << path;
        EXPECT_NE(lines.front().find(path), std::string::npos) << lines.front();
    }
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().playingEffectCount(), 0u);
}

TEST_F(EngineAudio, EffectsOverlapAndScaleWithTheirVolume) {
    const auto tone = file("soft", ".mp3");
    const auto first = audio().playEffect(tone);
    ASSERT_NE(first, AudioEngine::kNoEffect);
    // The reference for the comparisons below. Each later mix starts the same tone anew after
    // stopping all effects, so equal indices mean equal moments of the tone.
    const auto one = mix(4096);
    EXPECT_NEAR(peak(one), kStereoPeak / 2, kTolerance);

    audio().stopAllEffects();
    const auto a = audio().playEffect(tone);
    const auto b = audio().playEffect(tone);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio().playingEffectCount(), 2u);
    const auto two = mix(4096);
    // Checks a sample of the values. The odd step of 97 lands on even and odd indices in turn, so
    // both channels are covered.
    for (std::size_t i = 0; i < one.size(); i += 97) EXPECT_FLOAT_EQ(two[i], 2 * one[i]) << i;

    audio().stopAllEffects();
    audio().playEffect(tone);
    // Set after the effect has started: the volume applies to what is already playing.
    audio().setEffectsVolume(0.25f);
    const auto quiet = mix(4096);
    for (std::size_t i = 0; i < one.size(); i += 97) EXPECT_FLOAT_EQ(quiet[i], 0.25f * one[i]) << i;

    // Volumes are clamped to the range 0 to 1, so 1.5 becomes 1 and -1 becomes 0.
    audio().setEffectsVolume(1.5f);
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    audio().setEffectsVolume(-1);
    EXPECT_EQ(audio().getEffectsVolume(), 0.0f);
    EXPECT_EQ(peak(mix(1024)), 0.0f);
}

TEST_F(EngineAudio, EffectsStopPauseAndResumeByIdAndAllTogether) {
    const auto once = audio().playEffect(file("blip", ".m4a"));
    const auto looped = audio().playEffect(file("blip", ".m4a"), true);
    const auto other = audio().playEffect(file("tone", ".ogg"));
    // Passes only if all three ids are non-zero.
    ASSERT_TRUE(once && looped && other);

    mix(kRate / 5);  // longer than the blip: the single one ends, the looped one goes on
    EXPECT_FALSE(audio().isEffectPlaying(once));
    EXPECT_TRUE(audio().isEffectPlaying(looped));
    audio().stopEffect(looped);
    EXPECT_FALSE(audio().isEffectPlaying(looped));
    EXPECT_TRUE(audio().isEffectPlaying(other));

    audio().pauseEffect(other);
    // A paused effect does not count as playing, though it keeps its id and can be resumed.
    EXPECT_FALSE(audio().isEffectPlaying(other));
    EXPECT_EQ(peak(mix(1024)), 0.0f) << "a paused effect is silent";
    audio().resumeEffect(other);
    EXPECT_GT(peak(mix(1024)), 0.1f);

    audio().pauseAllEffects();
    EXPECT_EQ(audio().playingEffectCount(), 0u);
    audio().resumeAllEffects();
    // One, not three: the single blip has ended and the looped one was stopped, so only the tone
    // is left to resume.
    EXPECT_EQ(audio().playingEffectCount(), 1u);
    audio().stopAllEffects();
    EXPECT_EQ(peak(mix(1024)), 0.0f);
    audio().stopEffect(9999);  // unknown ids are ignored
}

TEST_F(EngineAudio, MusicLoopsPausesRewindsAndHasItsOwnVolume) {
    ASSERT_TRUE(audio().playBackgroundMusic(file("blip", ".m4a"), true));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    mix(kRate);  // ten times its length
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_NEAR(peak(mix(2048)), kStereoPeak, kTolerance);

    // Both measured mixes begin with a rewind, so they cover the same stretch of music and can be
    // compared value by value.
    audio().rewindBackgroundMusic();
    const auto loud = mix(2048);
    audio().setBackgroundMusicVolume(0.5f);
    // With effects silenced, the music must still come out at exactly its own half volume.
    audio().setEffectsVolume(0);
    audio().rewindBackgroundMusic();
    const auto half = mix(2048);
    for (std::size_t i = 0; i < loud.size(); i += 89) EXPECT_FLOAT_EQ(half[i], 0.5f * loud[i]) << i;

    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(peak(mix(1024)), 0.0f);
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(peak(mix(1024)), 0.0f);
    // Stopping silences the music but does not forget it, so a rewind can start it again without
    // the file being named.
    audio().rewindBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "the kept music plays again from its start";

    ASSERT_TRUE(audio().playBackgroundMusic(file("blip", ".m4a"), false));
    mix(kRate / 5);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "music that does not loop ends";
    audio().setBackgroundMusicVolume(7);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
}

TEST_F(EngineAudio, WorkerThreadsLoadEffectsWhileTheMainThreadPlays) {
    std::vector<std::thread> loaders;
    std::atomic<int> loaded{0};
    // One format appears twice, so two threads ask for the same file and may do so at the same
    // time.
    for (const char* ext : {".m4a", ".mp3", ".ogg", ".m4a"}) {
        // The extension is captured by value because the loop variable changes while the threads
        // run.
        loaders.emplace_back([&, ext] { loaded += audio().preloadEffect(file("tone", ext)) ? 1 : 0; });
    }
    // Playing and mixing go on during the loading, so the engine's shared state is used from
    // several threads at once.
    for (int i = 0; i < 20; ++i) {
        audio().playEffect(file("blip", ".m4a"));
        mix(256);
    }
    // Joined before the count is read, and before the locals the threads refer to go away.
    for (auto& t : loaders) t.join();
    EXPECT_EQ(loaded.load(), 4);
}

TEST(EngineAudioDevice, NoDeviceMeansSilenceWithOneLogLine) {
    auto& audio = AudioEngine::instance();
    audio.end();
    const char* saved = SDL_getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from SDL_getenv need not stay valid once the variable is
    // changed.
    const std::string savedDriver = saved ? saved : "";
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });

    EXPECT_FALSE(audio.start());
    EXPECT_FALSE(audio.hasDevice());
    const auto path = (fs::temp_directory_path() / ("veltrane-silent-" + std::to_string(::getpid()) + ".m4a")).string();
    ASSERT_TRUE(samplewriters::writeTone(path, 0.1, 440, 0.5));
    EXPECT_NE(audio.playEffect(path), AudioEngine::kNoEffect);
    EXPECT_TRUE(audio.playBackgroundMusic(path));
    // The one line covers the start, the effect and the music together; playing without a device
    // must not log again.
    EXPECT_EQ(lines.size(), 1u);

    engine::setLogSink({});
    audio.end();
    SDL_setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    fs::remove(path);
}

TEST(EngineAudioDevice, TheDevicePullsTheMixUntilAnEffectEnds) {
    auto& audio = AudioEngine::instance();
    audio.end();
    // SDL's dummy driver takes audio as a device would but needs no hardware, so the engine is
    // pulled by a real callback here.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.start());
    EXPECT_TRUE(audio.hasDevice());
    const auto path = (fs::temp_directory_path() / ("veltrane-device-" + std::to_string(::getpid()) + ".ogg")).string();
    ASSERT_TRUE(samplewriters::writeTone(path, 0.1, 440, 0.5));
    const auto id = audio.playEffect(path);
    ASSERT_NE(id, AudioEngine::kNoEffect);
    // Waits up to 500 * 10 ms = 5 seconds for a tone of 0.1 seconds. The limit keeps a stalled
    // device from hanging the test.
    for (int i = 0; i < 500 && audio.isEffectPlaying(id); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio.isEffectPlaying(id));
    audio.end();
    fs::remove(path);
}

}  // namespace
