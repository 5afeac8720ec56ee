/*
 * Maps integer keys to file paths and hands the paths to the audio engine, while GameSound and
 * GameMusic decide which keys to register. A key has to be registered before it can play: an
 * unknown effect is logged and reported to the caller, an unknown piece of music is passed over
 * silently. doLoadSoundMusic() runs the start-up sequence and is re-entered through those two
 * classes, whose loaders call back into the registration methods here.
 */
#include "app/sound/SoundManager.h"

#include <algorithm>

#include "app/archive/RandomReaderMgr.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "audio/AudioEngine.h"
#include "core/Log.h"

namespace {

std::function<void()>& soundUnpacker() {
    static std::function<void()> unpack;
    return unpack;
}

}  // namespace

SoundManager* SoundManager::instance() {
    static SoundManager manager;
    return &manager;
}

void SoundManager::setSoundUnpacker(std::function<void()> unpack) { soundUnpacker() = std::move(unpack); }

std::string SoundManager::inSoundFolder(const std::string& file) {
    // The parts are joined as they are, so the directory has to end with its separator.
    return RandomReaderMgr::instance().getSoundDir() + file;
}

void SoundManager::loadMusicWithKey(int key, const std::string& file) { music_.try_emplace(key, inSoundFolder(file)); }

void SoundManager::loadSoundWithKey(int key, const std::string& file) {
    // Returning early keeps the first path and avoids building and logging one that would be
    // discarded.
    if (sounds_.contains(key)) return;
    const std::string path = inSoundFolder(file);
    sounds_.emplace(key, path);
    engine::logDebug("load sound: %d - %s", key, path.c_str());
}

int32_t SoundManager::playSoundWithKey(int key) {
    auto it = sounds_.find(key);
    if (it == sounds_.end()) {
        engine::log("SoundManager::playSoundWithKey error path exist...");
        return kNotRegistered;
    }
    const unsigned id = engine::AudioEngine::instance().playEffect(it->second, false);
    // A second start replaces the id of the first: if a key plays as 7 and then as 9,
    // stopSoundWithKey() reaches only 9.
    playing_[key] = id;
    return static_cast<int32_t>(id);
}

void SoundManager::stopSoundWithKey(int key) {
    auto it = playing_.find(key);
    // The entry stays after the stop, so a repeated stop sends the same id to the engine again.
    if (it != playing_.end()) engine::AudioEngine::instance().stopEffect(it->second);
}

void SoundManager::playMusicWithKey(int key, bool loop) {
    auto it = music_.find(key);
    if (it != music_.end()) engine::AudioEngine::instance().playBackgroundMusic(it->second, loop);
}

void SoundManager::pauseMusic() { engine::AudioEngine::instance().pauseBackgroundMusic(); }
void SoundManager::resumeMusic() { engine::AudioEngine::instance().resumeBackgroundMusic(); }
void SoundManager::stopMusic() { engine::AudioEngine::instance().stopBackgroundMusic(false); }

void SoundManager::setMusicVolume(float volume) {
    engine::AudioEngine::instance().setBackgroundMusicVolume(std::min(volume, kMaxVolume));
}

void SoundManager::setSoundVolume(float volume) {
    const float value = std::min(volume, kMaxVolume);
    engine::logDebug("SoundManager::setSoundVolume.......%f", value);
    engine::AudioEngine::instance().setEffectsVolume(value);
}

float SoundManager::getMusicVolume() const { return engine::AudioEngine::instance().getBackgroundMusicVolume(); }
float SoundManager::getSoundVolume() const { return engine::AudioEngine::instance().getEffectsVolume(); }

void SoundManager::doLoadSoundMusic() {
    engine::logDebug("ResCheckScene::doLoadSoundMusic");
    // The order matters: the reader is initialised before the tables and the sound folder are
    // asked of it, and each table is read before the loader that walks it. loadVoices() needs the
    // rows from loadSoundConfig(), and loadMusic() those from loadMusicConfig().
    RandomReaderMgr::instance().init();
    if (soundUnpacker()) soundUnpacker()();
    GameSound::instance()->loadSoundConfig();
    GameSound::instance()->loadUISound();
    GameSound::instance()->loadVoices();
    GameMusic::instance()->loadMusicConfig();
    GameMusic::instance()->loadMusic();
}

std::string SoundManager::soundPath(int key) const {
    auto it = sounds_.find(key);
    return it == sounds_.end() ? std::string() : it->second;
}

std::string SoundManager::musicPath(int key) const {
    auto it = music_.find(key);
    return it == music_.end() ? std::string() : it->second;
}

// This empties the bookkeeping without telling the engine, so an effect still playing can no
// longer be stopped by its key.
void SoundManager::clear() {
    music_.clear();
    sounds_.clear();
    playing_.clear();
}
