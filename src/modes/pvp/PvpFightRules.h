#pragma once

#include "modes/chapter/ChapterFightRules.h"

// The rules of a replayed duel: the attack objects belong to the replay while it runs, which updates the objects
// they spawn and applies their healing and mana amounts itself. The duel is played from the town, so everything
// else is answered as the town's fights answer it.
class PvpFightRules : public ChapterFightRules {
public:
    bool isReplay() const override;
    void adoptReplayObject(AttObj* obj) override;
    void replayAmounts(Model* actor, AttObj* obj) override;
};
