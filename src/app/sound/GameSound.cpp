/*
 * Holds the lookup tables that lead from an animation, or from a monster and a kind, to a sound
 * key, and registers the files of those keys with SoundManager. The tables have to be filled
 * first, since the voice and attack loaders find nothing in empty ones. loaded_ records the keys
 * that went through loadSoundByKey(), which excludes the UI sounds. releaseAllSound() trims that
 * record and leaves SoundManager's registry alone.
 */
#include "app/sound/GameSound.h"

#include <algorithm>
#include <string>

#include "app/archive/RandomReaderMgr.h"
#include "app/sound/SoundManager.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"

namespace {

int field(const std::vector<std::string>& row, std::size_t i) { return StringUtil::intValue(row[i].c_str(), 0); }

// The local static is built on first use, so a function installed before main finds it constructed
// whatever order the source files are initialised in.
std::function<std::vector<int>(int)>& attackAnimations() {
    static std::function<std::vector<int>(int)> animations;
    return animations;
}

std::string soundFile(int key) { return std::to_string(key) + ".m4a"; }

bool isPlayerMonster(int monsterId) {
    return monsterId >= GameSound::kPlayerFirst && monsterId <= GameSound::kPlayerLast;
}

}  // namespace

GameSound* GameSound::instance() {
    static GameSound sound;
    return &sound;
}

void GameSound::setAttackAnimations(std::function<std::vector<int>(int)> animations) {
    attackAnimations() = std::move(animations);
}

void GameSound::loadSoundConfig() {
    loadSoundTable(RandomReaderMgr::instance().readTable2DArray("sound.csv", 1));
    loadVoiceTable(RandomReaderMgr::instance().readTable2DArray("voice.csv", 1));
}

void GameSound::loadSoundTable(const CSVReader::Table& rows) {
    if (rows.empty()) {
        engine::log("arrayToSoundData: array count = %lu", 0UL);
        return;
    }
    engine::logDebug("================== load sound start ======================");
    aniSounds_.clear();
    for (const auto& row : rows) {
        if (row.size() < kSoundFields) {
            engine::log("arrayToSoundData error count = %lu != %d", static_cast<unsigned long>(row.size()),
                        static_cast<int>(kSoundFields));
            continue;
        }
        // A repeated animation id takes the later row: 12, x, 2001 followed by 12, y, 2002 leaves
        // 12 mapped to 2002.
        aniSounds_[field(row, 0)] = field(row, 2);
    }
    engine::logDebug("================== load sound end ======================");
}

void GameSound::loadVoiceTable(const CSVReader::Table& rows) {
    if (rows.empty()) {
        engine::log("arrayToVoiceData: array nil %s", "arrayToVoiceData");
        return;
    }
    voices_.clear();
    engine::logDebug("================== load voice start ======================");
    for (const auto& row : rows) {
        if (row.size() < kVoiceFields) {
            engine::log("arrayToVoiceData error count = %lu != %d", static_cast<unsigned long>(row.size()),
                        static_cast<int>(kVoiceFields));
            continue;
        }
        // Column 2 is skipped. Rows for the same monster and kind are all kept, and
        // getVoiceIdByMosterID() returns the first of them.
        voices_.push_back({field(row, 0), field(row, 1), field(row, 3)});
    }
    engine::logDebug("================== load voice end ======================");
}

void GameSound::loadUISound() {
    // Both ends are included, so keys 1000 to 1011 are registered, among them 1004 and 1010, which
    // have no enumerator.
    for (int key = SOUND_UI_FIRST; key <= SOUND_UI_LAST; ++key)
        SoundManager::instance()->loadSoundWithKey(key, soundFile(key));
}

void GameSound::loadSoundByKey(int key) {
    SoundManager::instance()->loadSoundWithKey(key, soundFile(key));
    // The key is recorded even if SoundManager already had it and kept its first path.
    loaded_.insert(key);
    engine::logDebug("加载音效 %d", key);
}

void GameSound::loadVoices() {
    for (const VoiceData& voice : voices_) {
        // Voices of monsters outside 60001 to 69999 are left to loadVoicesByMonsterId().
        if (voice.monsterId >= kLoadedVoiceFirst && voice.monsterId <= kPlayerLast) loadSoundByKey(voice.soundId);
    }
}

void GameSound::loadVoicesByMonsterId(int monsterId) {
    for (const VoiceData& voice : voices_) {
        // Because loadSoundByKey() updates loaded_ during the loop, a sound shared by two rows of
        // this monster is loaded once.
        if (voice.monsterId != monsterId || isSoundInLib(voice.soundId)) continue;
        loadSoundByKey(voice.soundId);
        engine::logDebug("加载某个人声 mid=%d sid=%d", monsterId, voice.soundId);
    }
}

void GameSound::loadGameSoundByAttId(int attId) {
    // Calling an empty std::function throws std::bad_function_call, so the check comes first.
    if (attackAnimations()) loadSoundsOfAnimations(attackAnimations()(attId));
}

void GameSound::loadSoundsOfAnimations(const std::vector<int>& aniIds) {
    for (int aniId : aniIds) {
        const int key = getSoundIDByAniID(aniId);
        // This drops both kNone, for an animation missing from the table, and a key of 0 in the
        // table.
        if (key >= 1) loadSoundByKey(key);
    }
}

int GameSound::getSoundIDByAniID(int aniId) const {
    auto it = aniSounds_.find(aniId);
    return it == aniSounds_.end() ? kNone : it->second;
}

int GameSound::getVoiceIdByMosterID(int monsterId, int kind) const {
    if (monsterId < 0 || kind < 0) return kNone;
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [&](const VoiceData& v) { return v.monsterId == monsterId && v.kind == kind; });
    return it == voices_.end() ? kNone : it->soundId;
}

bool GameSound::isVoiceExist(int key) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const VoiceData& v) { return v.soundId == key; });
}

bool GameSound::isPlayerVoice(int key) const {
    // One matching row is enough: a sound used by monsters 500 and 60010 counts as a player voice.
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const VoiceData& v) { return v.soundId == key && isPlayerMonster(v.monsterId); });
}

int GameSound::playSound(SOUND_ID key) {
    const int id = SoundManager::instance()->playSoundWithKey(key);
    engine::logDebug("play sound: %d %d", static_cast<int>(key), id);
    return id;
}

void GameSound::stopSound(SOUND_ID key) { SoundManager::instance()->stopSoundWithKey(key); }

void GameSound::releaseAllSound() {
    // Keys without a player row in voices_ are forgotten, effects included. The test reads the
    // voice table, so after releaseVoiceData() it would drop the players' voices as well.
    std::erase_if(loaded_, [&](int key) { return !(isVoiceExist(key) && isPlayerVoice(key)); });
}
