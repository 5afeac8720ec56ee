#include <vector>

#include "ccb/ScreenCatalogFill.h"

namespace catalogfixtures {

std::vector<FilledScreen> worldScreens() { return {}; }

}  // namespace catalogfixtures
