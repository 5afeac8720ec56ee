#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace engine {

// One looping background music and any number of overlapping effects, mixed into one output device. Sounds are named
// as FileUtils resolves them and decoded whole into memory (effects are cached by file; the last music is kept until
// it is released). Without an audio device everything still works and stays silent; one line is logged. Decoding may
// run on any thread (preloadEffect from a loader); a file that cannot be decoded gives false or id 0 and a log line
// naming it.
class AudioEngine {
public:
    using EffectId = unsigned;
    static constexpr EffectId kNoEffect = 0;
    static constexpr int kOutputRate = 44100;
    // When more effects play at once, the oldest one is stopped to make room.
    static constexpr std::size_t kMaxVoices = 32;

    static AudioEngine& instance();

    // Opens the output; called on first use. Without `useDevice`, nothing pulls the mix and the caller drives mix()
    // itself (tests, offline rendering). False when no device could be opened (the engine then stays silent).
    bool start(bool useDevice = true);
    // Stops every sound, releases all decoded data and closes the device; the next use starts again.
    void end();
    bool hasDevice() const;

    bool playBackgroundMusic(const std::string& file, bool loop = true);
    // Keeps the decoded music unless `releaseData`, so playing the same file again costs nothing.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Back to the start of the music; a stopped music plays again.
    void rewindBackgroundMusic();
    // True while the music plays and is not paused.
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;

    bool preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    EffectId playEffect(const std::string& file, bool loop = false);
    void stopEffect(EffectId id);
    void pauseEffect(EffectId id);
    void resumeEffect(EffectId id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(EffectId id) const;
    std::size_t playingEffectCount() const;
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

    // Adds the next frames of every playing sound into interleaved float stereo at the output rate (the buffer is
    // overwritten, not accumulated). The device calls this from its own thread.
    void mix(std::span<float> stereo);
    int outputRate() const;

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    struct Impl;
    AudioEngine();
    ~AudioEngine();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
