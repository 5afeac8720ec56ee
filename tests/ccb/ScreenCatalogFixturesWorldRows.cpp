// The rows of the fight, map, stat, town and board-game screens, each opened alone with one row's data.
#include <vector>

#include "ccb/ScreenCatalogFill.h"
#include "ccb/ScreenCatalogFixtures.h"

namespace catalogfixtures {

std::vector<FilledScreen> worldRowScreens() { return {}; }

}  // namespace catalogfixtures
