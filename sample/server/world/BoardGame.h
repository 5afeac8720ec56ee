#pragma once

namespace standin::world {

// A role's board game: the cat's point, the throws left, the mission of the point it stands on (type 0 for none;
// type 8 is a point that paid throws) and the next throw of the scripted dice.
struct BoardGame {
    int nowPoint = 17;
    int times = 3;
    int missionType = 0;
    int missionValue = 0;
    int finishValue = 0;
    int nextRoll = 0;
};

}  // namespace standin::world
