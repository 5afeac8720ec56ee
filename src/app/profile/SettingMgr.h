#pragma once

// The player's settings, kept in the engine's user defaults: music and effects volume (0.0 to 1.0) and how many
// other players the town shows. "rmsVersion" names the layout of these keys; a store without layout 1 is a first run
// and gets the defaults at once. Loading hands the volumes to the sound engine.
class SettingMgr {
public:
    static constexpr int kLayoutVersion = 1;
    static constexpr const char* kLayoutKey = "rmsVersion";
    static constexpr const char* kMusicKey = "bgmVolume";
    static constexpr const char* kSoundKey = "sfxVolume";
    static constexpr const char* kShowOtherPlayerKey = "showOtherPlayer";

    // Town crowd: none, half the device's maximum, or the maximum.
    enum ShowOtherPlayer { kShowNone = 0, kShowHalf = 1, kShowMost = 2 };

    static SettingMgr* instance();

    void loadSetting();
    void saveSetting();
    // Volume 1.0 or 0.0, passed to the sound engine; not saved until saveSetting().
    void setMusicOn(bool on);
    void setSoundOn(bool on);
    bool isMusicOn() const { return mBgmVolume > 0; }
    bool isSoundOn() const { return mSfxVolume > 0; }

    float mBgmVolume = 0.0f;
    float mSfxVolume = 0.0f;
    int mShowOtherPlayer = kShowHalf;

private:
    SettingMgr() = default;
};
