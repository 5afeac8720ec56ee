#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// Refining: the options of a character's worn weapon (1567) and the refining itself (1568). A weapon of the first
// grade becomes the one of the next grade for two refining stones of the bag, at a base rate of 60 percent that the
// gems of the bag raise by 5 (luck gem) or 10 (fortune gem) each. The stand-in's refining succeeds from 70 percent
// on, so that a test can have either answer; a success pushes the character before the reply, and both answers
// carry the character's options afresh.
void addRefiningHandlers(CommandRouter& router);

}  // namespace standin
