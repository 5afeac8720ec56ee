#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The character screen: a character's grade state (1551) and its rise (1554), its re-rollable values (1557), their
// re-roll (1558, one result for coins or five for gems) and the save of one result (1559). The values of a character
// are made at its first look and kept with the role; a save moves the character's own attributes and power by the
// change. A grade needs five fragments more than the one before; the sample's hero holds enough for one rise.
// Every change updates the character record and pushes it before the reply, so the power the reply's toast tells
// is already the new one.
void addCharacterHandlers(CommandRouter& router);
// Adds to the fragments the character (by job) holds towards its next grade.
void addGradeFragments(world::Role& role, int job, int count);

}  // namespace standin
