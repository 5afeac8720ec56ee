#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The chapter fight: its start (1008) gives the team's fight set-up with a fresh log id and seed; its upload (1009)
// is checked against them (the log id, and that the last random value is that draw of the seed) before it pays
// coins and exp, the new coins pushed before the reply; the reward-card draw after it (1548) names the card each
// pick reveals and the gem price of one more.
void addBattleHandlers(CommandRouter& router);

}  // namespace standin
