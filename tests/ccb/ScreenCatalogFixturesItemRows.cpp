// The rows of the bag, equipment, shop, pet, skill, pub, draw, friend, chat and union screens, each opened alone with
// one row's data.
#include <vector>

#include "ccb/ScreenCatalogFill.h"
#include "ccb/ScreenCatalogFixtures.h"

namespace catalogfixtures {

std::vector<FilledScreen> itemRowScreens() { return {}; }

}  // namespace catalogfixtures
