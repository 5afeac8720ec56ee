#pragma once

// Every timed action, for code that builds several kinds.
#include "action/Action.h"
#include "action/ActionRunner.h"
#include "action/Animate.h"
#include "action/CompositeActions.h"
#include "action/EaseActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
