#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The two rankings of the tips board: teams by combat power (1579) and single heroes (1580). Each lists the sample's
// own five, among whom the role's team and its strongest hero take their places by their power as it is now.
void addRankingHandlers(CommandRouter& router);

}  // namespace standin
