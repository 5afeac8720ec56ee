/*
 * Plays one music track and a list of effect voices by summing their decoded samples into a float
 * stereo buffer. The play calls start the engine, resolve the file name, decode at the output rate
 * and then place a voice in the shared state; mix() later reads from it, on SDL's audio thread
 * when a device is open. One mutex guards that state, and decoding runs outside it so that a long
 * file does not hold up the mix. The engine has to be started before anything is decoded, because
 * the device may settle on another rate.
 */
#include "audio/AudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "audio/SoundDecoder.h"
#include "core/Log.h"
#include "core/Missing.h"
#include "io/FileUtils.h"

namespace engine {

namespace {

using Sound = std::shared_ptr<const Pcm>;

// Brings 16-bit samples into the float range: -32768 becomes -1.0 and 16384 becomes 0.5.
constexpr float kSampleScale = 1.0f / 32768.0f;
// Buffer length asked of the device, in stereo frames: 1024 at 44100 Hz is about 23 ms.
constexpr Uint16 kDeviceFrames = 1024;

// One sound being played: where it is and how.
struct Voice {
    AudioEngine::EffectId id = AudioEngine::kNoEffect;
    // Shared with the effect cache, so unloading an effect does not take the samples from a voice
    // that is still playing.
    Sound sound;
    std::size_t frame = 0;
    bool loop = false;
    bool paused = false;

    // Adds the voice into the buffer; false when a sound that does not loop has ended.
    bool render(std::span<float> out, float gain) {
        // A paused voice adds nothing and keeps its place; true keeps it in the list.
        if (paused) return true;
        const auto& samples = sound->samples;
        const std::size_t total = sound->frames();
        for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
            if (frame >= total) {
                if (!loop) return false;
                // Frame 0 is read right after this, so a looping sound needs at least one frame;
                // SoundDecoder gives nothing for a sound without any.
                frame = 0;
            }
            out[i] += samples[frame * 2] * kSampleScale * gain;
            out[i + 1] += samples[frame * 2 + 1] * kSampleScale * gain;
            ++frame;
        }
        // A sound that ends exactly with the buffer is reported now, not one call later. A
        // 1000-frame sound in a 1024-frame buffer has already returned false above, leaving the
        // last 24 frames to the other voices.
        return frame < total || loop;
    }
};

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// The mutex covers all fields below it. The methods here do not lock: findVoice() and openDevice()
// expect the caller to hold it.
struct AudioEngine::Impl {
    mutable std::mutex mutex;
    bool started = false;
    // 0 means no open device, which is also what SDL returns when opening fails.
    SDL_AudioDeviceID device = 0;
    int rate = kOutputRate;
    // Keyed by resolved path, so two names for the same path share one decoded sound.
    std::map<std::string, Sound> effects;
    // In the order they were started, oldest first; playEffect() relies on this when it makes
    // room.
    std::vector<Voice> voices;
    EffectId nextId = 1;
    Voice music;
    std::string musicPath;
    bool musicPlaying = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

    static void callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<AudioEngine*>(user);
        // SDL counts bytes and mix() counts floats: 1024 stereo frames arrive as 8192 bytes and
        // become 2048 floats.
        self->mix(std::span(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
    }

    bool openDevice(AudioEngine* owner) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("AudioEngine: no audio (%s); sound stays silent", SDL_GetError());
            return false;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = kOutputRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = kDeviceFrames;
        wanted.callback = &Impl::callback;
        wanted.userdata = owner;
        SDL_AudioSpec got{};
        // Only the rate may differ from what was asked; SDL converts the format and channel count
        // itself, so mix() can count on float stereo.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device == 0) {
            log("AudioEngine: no audio device (%s); sound stays silent", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        rate = got.freq;
        // SDL opens a device paused; this starts the callbacks.
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    // The pointer is into the vector, so it holds only until voices changes or the lock is
    // released.
    Voice* findVoice(EffectId id) {
        auto it = std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
        return it == voices.end() ? nullptr : &*it;
    }
};

AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {}

AudioEngine::~AudioEngine() { end(); }

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

bool AudioEngine::start(bool useDevice) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->started) return impl_->device != 0;
    // Set even when no device opens, so later calls do not try again until end(). For the same
    // reason start(false) stays in force when a play call runs start() afterwards.
    impl_->started = true;
    impl_->rate = kOutputRate;
    return useDevice && impl_->openDevice(this);
}

void AudioEngine::end() {
    SDL_AudioDeviceID device = 0;
    {
        std::lock_guard lock(impl_->mutex);
        // Taking the device out under the lock means a second end() finds 0 and does not close it
        // again.
        device = std::exchange(impl_->device, 0);
    }
    // Closing waits for a running callback, which takes the lock, so it happens outside it.
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::lock_guard lock(impl_->mutex);
    impl_->voices.clear();
    impl_->effects.clear();
    impl_->music = {};
    impl_->musicPath.clear();
    impl_->musicPlaying = false;
    impl_->started = false;
}

bool AudioEngine::hasDevice() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->device != 0;
}

int AudioEngine::outputRate() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->rate;
}

namespace {

// Sounds already reported missing: an effect plays again and again.
MissingNames& missingSounds() {
    static MissingNames names;
    return names;
}

std::string resolve(const std::string& file) {
    auto path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty() && missingSounds().first(file)) logMissing("AudioEngine: no sound file %s", file.c_str());
    return path;
}

}  // namespace

// Replaces the current music even when the new file is missing or cannot be decoded; the old track
// then stops. Asking for the file already loaded reuses its samples and starts it from the
// beginning.
bool AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    start();
    const auto path = resolve(file);
    Sound sound;
    {
        std::lock_guard lock(impl_->mutex);
        if (!path.empty() && path == impl_->musicPath) sound = impl_->music.sound;
    }
    if (!sound && !path.empty()) {
        if (auto pcm = SoundDecoder::decode(path, outputRate())) sound = std::make_shared<const Pcm>(std::move(*pcm));
    }
    std::lock_guard lock(impl_->mutex);
    // Resets the position and the pause along with the sound.
    impl_->music = {};
    impl_->musicPath = sound ? path : std::string();
    impl_->musicPlaying = sound != nullptr;
    impl_->music.sound = sound;
    impl_->music.loop = loop;
    return sound != nullptr;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    std::lock_guard lock(impl_->mutex);
    impl_->musicPlaying = false;
    impl_->music.frame = 0;
    impl_->music.paused = false;
    // Without a release the sound and path stay, which lets rewindBackgroundMusic() restart the
    // track.
    if (releaseData) {
        impl_->music.sound.reset();
        impl_->musicPath.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->musicPlaying) impl_->music.paused = true;
}

void AudioEngine::resumeBackgroundMusic() {
    std::lock_guard lock(impl_->mutex);
    // A stopped track stays stopped, since musicPlaying is left alone.
    impl_->music.paused = false;
}

void AudioEngine::rewindBackgroundMusic() {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->music.sound) return;
    impl_->music.frame = 0;
    impl_->music.paused = false;
    impl_->musicPlaying = true;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->musicPlaying && !impl_->music.paused;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard lock(impl_->mutex);
    impl_->musicVolume = clampVolume(volume);
}

float AudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->musicVolume;
}

bool AudioEngine::preloadEffect(const std::string& file) {
    start();
    const auto path = resolve(file);
    if (path.empty()) return false;
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->effects.count(path)) return true;
    }
    auto pcm = SoundDecoder::decode(path, outputRate());
    if (!pcm) return false;
    std::lock_guard lock(impl_->mutex);
    // Another thread may have decoded the same file meanwhile; emplace then keeps the first copy
    // and this one is dropped.
    impl_->effects.emplace(path, std::make_shared<const Pcm>(std::move(*pcm)));
    return true;
}

void AudioEngine::unloadEffect(const std::string& file) {
    // Looked up without resolve(), so unloading an unknown file logs nothing.
    const auto path = FileUtils::instance().fullPathForFilename(file);
    std::lock_guard lock(impl_->mutex);
    impl_->effects.erase(path);
}

AudioEngine::EffectId AudioEngine::playEffect(const std::string& file, bool loop) {
    if (!preloadEffect(file)) return kNoEffect;
    const auto path = FileUtils::instance().fullPathForFilename(file);
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->effects.find(path);
    // Another thread may have unloaded the effect since the preload.
    if (it == impl_->effects.end()) return kNoEffect;
    // Looping and paused voices count towards the limit too. The id of the dropped voice then
    // matches nothing, and calls with it do nothing.
    if (impl_->voices.size() >= kMaxVoices) impl_->voices.erase(impl_->voices.begin());
    Voice voice;
    voice.id = impl_->nextId++;
    // After the largest unsigned value the counter wraps to 0, which is kNoEffect, so it moves on
    // to 1.
    if (impl_->nextId == kNoEffect) impl_->nextId = 1;
    voice.sound = it->second;
    voice.loop = loop;
    impl_->voices.push_back(std::move(voice));
    return impl_->voices.back().id;
}

void AudioEngine::stopEffect(EffectId id) {
    std::lock_guard lock(impl_->mutex);
    std::erase_if(impl_->voices, [id](const Voice& v) { return v.id == id; });
}

void AudioEngine::pauseEffect(EffectId id) {
    std::lock_guard lock(impl_->mutex);
    if (auto* v = impl_->findVoice(id)) v->paused = true;
}

void AudioEngine::resumeEffect(EffectId id) {
    std::lock_guard lock(impl_->mutex);
    if (auto* v = impl_->findVoice(id)) v->paused = false;
}

void AudioEngine::stopAllEffects() {
    std::lock_guard lock(impl_->mutex);
    impl_->voices.clear();
}

void AudioEngine::pauseAllEffects() {
    std::lock_guard lock(impl_->mutex);
    for (auto& v : impl_->voices) v.paused = true;
}

void AudioEngine::resumeAllEffects() {
    std::lock_guard lock(impl_->mutex);
    for (auto& v : impl_->voices) v.paused = false;
}

bool AudioEngine::isEffectPlaying(EffectId id) const {
    std::lock_guard lock(impl_->mutex);
    // Ended voices are taken out by mix(), so being in the list and not paused is enough.
    return std::any_of(impl_->voices.begin(), impl_->voices.end(),
                       [id](const Voice& v) { return v.id == id && !v.paused; });
}

std::size_t AudioEngine::playingEffectCount() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<std::size_t>(
        std::count_if(impl_->voices.begin(), impl_->voices.end(), [](const Voice& v) { return !v.paused; }));
}

void AudioEngine::setEffectsVolume(float volume) {
    std::lock_guard lock(impl_->mutex);
    impl_->effectsVolume = clampVolume(volume);
}

float AudioEngine::getEffectsVolume() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->effectsVolume;
}

// Volumes are applied here, not when a sound starts, so a change reaches sounds already playing
// with the next buffer.
void AudioEngine::mix(std::span<float> stereo) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    std::lock_guard lock(impl_->mutex);
    if (impl_->musicPlaying && impl_->music.sound && !impl_->music.render(stereo, impl_->musicVolume)) {
        impl_->musicPlaying = false;
        // The sound is kept, so a track that ran out can be rewound and played again.
        impl_->music.frame = 0;
    }
    const float gain = impl_->effectsVolume;
    std::erase_if(impl_->voices, [&](Voice& v) { return !v.render(stereo, gain); });
    // Clamped once, after the whole sum: voices at 0.8 and 0.6 give 1.4 and become 1.0, while 0.8,
    // 0.6 and -0.7 give 0.7 and pass unchanged.
    for (auto& s : stereo) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace engine
