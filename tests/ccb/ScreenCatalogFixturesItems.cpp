#include <vector>

#include "ccb/ScreenCatalogFill.h"

namespace catalogfixtures {

std::vector<FilledScreen> itemScreens() { return {}; }

}  // namespace catalogfixtures
