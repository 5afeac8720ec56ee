#pragma once

#include <vector>

#include "app/util/CSVReader.h"

// One row of "music.csv": the music that goes with a scene or event key.
struct GameMusicSetting {
    int id = 0;
    int aniId = 0;
    int musicId = 0;
};

// Which music goes with which scene or event ("music.csv"), and the music that plays now: asking for it again
// changes nothing, and asking for it while it is paused resumes it where it stopped (re-entering a town with the
// same music must not stay silent). A scene that wants its music afresh passes another id.
class GameMusic {
public:
    static constexpr int kNone = -1;
    static constexpr std::size_t kMusicFields = 4;

    static GameMusic* instance();

    void loadMusicConfig();
    void loadMusicTable(const CSVReader::Table& rows);
    void loadMusic();
    void play(int musicId);
    void pause();
    void stop();
    int getMusicIDBy(int aniId) const;
    // The first argument is not used; callers pass 5.
    int getMusicIDBy(int, int aniId) const { return getMusicIDBy(aniId); }
    void releaseConfigData() { settings_.clear(); }

    int currentMusicId() const { return current_; }
    const std::vector<GameMusicSetting>& settings() const { return settings_; }
    // Back to the state of a fresh process (tests).
    void reset();

private:
    GameMusic() = default;

    int current_ = kNone;
    bool paused_ = false;
    std::vector<GameMusicSetting> settings_;
};
