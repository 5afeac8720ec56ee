#pragma once

#include <vector>

#include "standin/CommandRouter.h"
#include "world/GameState.h"

namespace standin {

// The daily rewards: the catalogue of events (1578, one entry at a time) and the claim of one of its rewards (1581),
// the achievements (1549) and the claim of a finished one (1550), and the online rewards and level packs (1055 with
// the refresh kind 11 or 13). The first look at the catalogue starts the role's online rewards (the first one ready)
// and its level packs; each online reward taken starts the wait for the next on the server's clock, also while the
// role is away, and the status tells the seconds left. Every claim that pays raises the role's currencies and pushes
// the new status before its reply. The paid refresh command (1055) also hands the merchant's renewal (kind 1) and an
// arena challenge (kind 8) on.
void addRewardHandlers(CommandRouter& router);

// Counts a won fight towards the role's achievements: a chapter's section (0 for a fight of no section, an arena
// duel) with the monsters it killed.
void countWonFight(world::Role& role, int sectionId, const std::vector<int>& killed);

}  // namespace standin
