#pragma once

#include "standin/CommandRouter.h"

namespace standin {

namespace world {
struct Role;
}

// The kinds of board missions the sample's points hand out (RunningsMissionType.csv) and the deed each counts.
enum BoardMission : int {
    kBoardEquipmentLevelUp = 1,  // an equipment level-up
    kBoardArenaWin = 2,          // an arena fight won
    kBoardEquipmentUpgrade = 3,  // an equipment upgrade
    kBoardPetFeeding = 4,        // a pet feeding
    kBoardNewFriend = 5,         // a friend made
    kBoardChapterWin = 7,        // a chapter fight won, played or swept
};

// Counts one deed of that kind towards the board's mission when the mission is of that kind, up to its target.
void countBoardMission(world::Role& role, BoardMission deed);

// The board game: its status (1522), giving up the mission (1523), a throw (1524) and completing the mission
// (1525, at once for gems when the flag is set). The cat starts at point 17 with three throws; the dice is
// scripted (4, 2, 5, 3, 6, 1, again and again), so the first throw reaches point 21 past the chest at 20. A point
// gives the mission of its row of the sample's board table, or the chapters' one while the team's level keeps the
// mission's system closed; a chest passed pays its energy and gems, a completed
// mission its coins and gems, a quick completion costs its gems, and each change of currencies reaches the client
// as a status update before the reply.
void addRunningsHandlers(CommandRouter& router);

// For the cheat panel, each mirrored into the player status: more throws, and the pending mission done (false when
// none is pending), so that its completion pays.
void addBoardThrows(world::Role& role, int throws);
bool finishBoardMission(world::Role& role);

}  // namespace standin
