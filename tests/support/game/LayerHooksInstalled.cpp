// Every test of the game runs with the lower layers' hooks filled, as every start of the game has them.
#include "ccb/LayerHooks.h"

namespace {

const bool installed = (LayerHooks::install(), true);

}  // namespace
