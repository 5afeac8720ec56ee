#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The two rankings of the tips board: teams by combat power (1579), where the role stands sixth and last, and
// single heroes (1580), where it is not listed. Both lists are the sample's own and change with nothing.
void addRankingHandlers(CommandRouter& router);

}  // namespace standin
