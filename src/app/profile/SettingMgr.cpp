/*
 * Moves the settings between the user defaults and the public fields, and pushes the volumes to
 * SoundManager on loading and on each switch. Until loadSetting runs, the fields hold silence, and
 * saveSetting would store that.
 */
#include "app/profile/SettingMgr.h"

#include "app/sound/SoundManager.h"
#include "core/Log.h"
#include "io/UserDefaults.h"

SettingMgr* SettingMgr::instance() {
    static SettingMgr settings;
    return &settings;
}

void SettingMgr::loadSetting() {
    auto& defaults = engine::UserDefaults::instance();
    // A store without the layout key reads as 0, which differs from layout 1, so a first run takes
    // the default branch.
    if (defaults.getInt(kLayoutKey, 0) == kLayoutVersion) {
        mBgmVolume = defaults.getFloat(kMusicKey, 0.0f);
        mSfxVolume = defaults.getFloat(kSoundKey, 0.0f);
        mShowOtherPlayer = defaults.getInt(kShowOtherPlayerKey, 0);
        engine::logDebug("=== mShowOtherPlayer = %d", mShowOtherPlayer);
    } else {
        mBgmVolume = 1.0f;
        mSfxVolume = 1.0f;
        mShowOtherPlayer = kShowHalf;
        // Writes the layout key along with the defaults, so the next start takes the reading
        // branch.
        saveSetting();
    }
    // Before any music starts, so that music turned off stays silent from the first note.
    SoundManager::instance()->setMusicVolume(mBgmVolume);
    SoundManager::instance()->setSoundVolume(mSfxVolume);
}

void SettingMgr::saveSetting() {
    auto& defaults = engine::UserDefaults::instance();
    defaults.setInt(kLayoutKey, kLayoutVersion);
    defaults.setFloat(kMusicKey, mBgmVolume);
    defaults.setFloat(kSoundKey, mSfxVolume);
    defaults.setInt(kShowOtherPlayerKey, mShowOtherPlayer);
    defaults.flush();
}

void SettingMgr::setMusicOn(bool on) {
    mBgmVolume = on ? 1.0f : 0.0f;
    SoundManager::instance()->setMusicVolume(mBgmVolume);
}

void SettingMgr::setSoundOn(bool on) {
    mSfxVolume = on ? 1.0f : 0.0f;
    SoundManager::instance()->setSoundVolume(mSfxVolume);
}
