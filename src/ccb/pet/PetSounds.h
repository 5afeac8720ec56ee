#pragma once

#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"

// The sounds of the pet screens: the button sound, and the effects that the music table names by key.
namespace petsound {

constexpr int kMusicKind = 5;
constexpr int kEquipKey = 2009;
constexpr int kMergeKey = 2010;
constexpr int kSacrificeKey = 2008;

inline void click() { GameSound::instance()->playSound(SOUND_BUTTON); }

inline void playKey(int key) {
    GameSound::instance()->playSound(static_cast<SOUND_ID>(GameMusic::instance()->getMusicIDBy(kMusicKind, key)));
}

}  // namespace petsound
