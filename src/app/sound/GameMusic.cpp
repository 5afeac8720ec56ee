/*
 * Turns table rows into settings, registers a file for each with SoundManager, and remembers the
 * current id and pause state so that play() can tell a repeat from a change. loadMusicConfig() has
 * to run before loadMusic(), which walks the settings it filled. The registrations live in
 * SoundManager, so releasing the settings afterwards ends lookups by aniId but not playback.
 */
#include "app/sound/GameMusic.h"

#include <string>

#include "app/archive/RandomReaderMgr.h"
#include "app/sound/SoundManager.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"

GameMusic* GameMusic::instance() {
    static GameMusic music;
    return &music;
}

void GameMusic::loadMusicConfig() { loadMusicTable(RandomReaderMgr::instance().readTable2DArray("music.csv", 1)); }

void GameMusic::loadMusicTable(const CSVReader::Table& rows) {
    // An empty table leaves the earlier settings in place; one with rows replaces them, even if
    // every row is then rejected as too short.
    if (rows.empty()) {
        engine::log("loadMusicConfig, no data");
        return;
    }
    settings_.clear();
    engine::logDebug("================== loadMusicConfig start ======================");
    for (const auto& row : rows) {
        if (row.size() < kMusicFields) {
            engine::log("loadMusicConfig error count = %lu != %d", static_cast<unsigned long>(row.size()),
                        static_cast<int>(kMusicFields));
            continue;
        }
        auto number = [&](std::size_t i) { return StringUtil::intValue(row[i].c_str(), 0); };
        // Column 2 is skipped: a row 7, 20, x, 305 gives id 7, aniId 20 and musicId 305.
        settings_.push_back({number(0), number(1), number(3)});
    }
    engine::logDebug("================== loadMusicConfig end ======================");
}

void GameMusic::loadMusic() {
    engine::logDebug("================== GameMusic::loadMusic start ==================");
    for (const GameMusicSetting& setting : settings_) {
        const std::string file = "m" + std::to_string(setting.musicId) + ".m4a";
        SoundManager::instance()->loadMusicWithKey(setting.musicId, file);
        engine::logDebug("file = %s, key = %d", file.c_str(), setting.musicId);
    }
    engine::logDebug("================== GameMusic::loadMusic end ==================");
}

void GameMusic::play(int musicId) {
    if (musicId == current_) {
        if (paused_) SoundManager::instance()->resumeMusic();
        paused_ = false;
        return;
    }
    current_ = musicId;
    // The new track starts at once, so a pause flag left from the old one would make the next
    // request for it send a needless resume.
    paused_ = false;
    engine::logDebug("play music: %d", musicId);
    SoundManager::instance()->playMusicWithKey(musicId, true);
}

void GameMusic::pause() {
    SoundManager::instance()->pauseMusic();
    paused_ = true;
}

void GameMusic::stop() {
    SoundManager::instance()->stopMusic();
    paused_ = false;
}

int GameMusic::getMusicIDBy(int aniId) const {
    for (const GameMusicSetting& setting : settings_) {
        // When several rows share an aniId, the first in table order wins.
        if (setting.aniId == aniId) return setting.musicId;
    }
    engine::log("没有找到对应的音乐文件名 aniID = %d", aniId);
    return kNone;
}

void GameMusic::reset() {
    current_ = kNone;
    paused_ = false;
    settings_.clear();
}
