#pragma once

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "app/util/CSVReader.h"

// Sound keys as the game passes them to playSound; the value is the key itself.
enum SOUND_ID : int {
    SOUND_UI_FIRST = 1000,
    SOUND_BUTTON = 1001,
    SOUND_BAG_RESULT = 1002,
    SOUND_EQUIP_RESULT = 1003,
    SOUND_VICTORY = 1005,
    SOUND_BATTLE_SHORT_EFFECT = 1006,
    SOUND_LEVEL_UP = 1007,
    SOUND_PICK_UP = 1008,
    SOUND_ENERGY_BOUGHT = 1009,
    SOUND_EXTRA_ATTACK = 1011,
    SOUND_UI_LAST = 1011,
};

// One row of "voice.csv": which sound a monster says in which situation.
struct VoiceData {
    int kind = 0;
    int monsterId = 0;
    int soundId = 0;
};

// Which effect belongs to which animation ("sound.csv") and which voice to which monster ("voice.csv"), and the set
// of effects loaded for the current battle. Player characters are the monsters 60000 to 69999; their voices stay
// loaded across battles.
//
// loadVoices starts at 60001 while isPlayerVoice starts at 60000: monster 60000 is no playable character, yet a voice
// of it, once loaded, is kept like a player's. Released keys stay registered and still play.
class GameSound {
public:
    static constexpr int kPlayerFirst = 60000;
    static constexpr int kPlayerLast = 69999;
    static constexpr int kLoadedVoiceFirst = 60001;
    static constexpr int kNone = -1;
    static constexpr std::size_t kSoundFields = 3;
    static constexpr std::size_t kVoiceFields = 4;

    static GameSound* instance();

    void loadSoundConfig();
    void loadSoundTable(const CSVReader::Table& rows);
    void loadVoiceTable(const CSVReader::Table& rows);
    void loadUISound();
    void loadSoundByKey(int key);
    void loadVoices();
    // Registers the voices of that monster that are not loaded yet, so they play in the coming battle.
    void loadVoicesByMonsterId(int monsterId);
    void loadGameSoundByAttId(int attId);
    // The animations of an attack (empty for none): the attack table's, which the game installs before main
    // (startup/GameHooks). Without it no attack has sounds.
    static void setAttackAnimations(std::function<std::vector<int>(int attId)> animations);
    // The sounds of an attack's animations, in order; animations without a sound (key below 1) are skipped.
    void loadSoundsOfAnimations(const std::vector<int>& aniIds);

    int getSoundIDByAniID(int aniId) const;
    int getVoiceIdByMosterID(int monsterId, int kind) const;
    bool isVoiceExist(int key) const;
    bool isPlayerVoice(int key) const;
    bool isSoundInLib(int key) const { return loaded_.contains(key); }

    int playSound(SOUND_ID key);
    void stopSound(SOUND_ID key);

    void releaseAllSound();
    void releaseSoundData() { aniSounds_.clear(); }
    void releaseConfigData() { aniSounds_.clear(); }
    void releaseVoiceData() { voices_.clear(); }

    const std::vector<VoiceData>& voices() const { return voices_; }
    std::size_t animationSoundCount() const { return aniSounds_.size(); }

private:
    GameSound() = default;

    std::map<int, int> aniSounds_;
    std::vector<VoiceData> voices_;
    std::set<int> loaded_;
};
