// The title's, login's, loading, test and developer screens, and the others that are handed nothing.
#include <vector>

#include "ccb/ScreenCatalogFill.h"
#include "ccb/ScreenCatalogFixtures.h"

namespace catalogfixtures {

std::vector<FilledScreen> plainScreens() { return {}; }

}  // namespace catalogfixtures
