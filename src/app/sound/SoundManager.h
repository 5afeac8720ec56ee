#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// Registries of audio files by integer key over the engine's audio player: one for background music, one for
// effects, and the effect last started under each key. Registering a key that is already there keeps the first
// path. Files lie loose in the sound folder of the writable root; nothing is decoded until it plays.
//
// The start-up load runs on the resource check's worker while the main thread only shows progress; everything else
// runs on the main thread afterwards, so the registries have no lock.
class SoundManager {
public:
    static constexpr int kNotRegistered = -1;
    static constexpr float kMaxVolume = 1.0f;

    static SoundManager* instance();

    void loadMusicWithKey(int key, const std::string& file);
    void loadSoundWithKey(int key, const std::string& file);
    // The engine's effect id, or -1 (logged) when nothing is registered under the key.
    int32_t playSoundWithKey(int key);
    // Stops the effect last started under the key; nothing when the key never played.
    void stopSoundWithKey(int key);
    void playMusicWithKey(int key, bool loop);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();

    // Above 1.0 counts as 1.0. The volumes are kept and saved by the settings, not here.
    void setMusicVolume(float volume);
    void setSoundVolume(float volume);
    float getMusicVolume() const;
    float getSoundVolume() const;

    // The whole start-up load: archives, sound files, tables, then the registrations.
    void doLoadSoundMusic();
    // How the load puts the sound files of the art archive into the sound folder, leaving those already there: the
    // resource updater's, which the game installs before main (startup/GameHooks). Without one the folder stays as
    // it is.
    static void setSoundUnpacker(std::function<void()> unpack);

    bool hasMusic(int key) const { return music_.contains(key); }
    bool hasSound(int key) const { return sounds_.contains(key); }
    std::string soundPath(int key) const;
    std::string musicPath(int key) const;
    // Empties the registries (tests, and a new start).
    void clear();

private:
    SoundManager() = default;
    static std::string inSoundFolder(const std::string& file);

    std::map<int, std::string> music_;
    std::map<int, std::string> sounds_;
    std::map<int, unsigned> playing_;
};
