#pragma once

class Model;

// Moves the bosses that run across the screen share.
namespace bossmotion {

// Near the map's left edge (x at most 150) a boss facing left turns right; at the right edge (x at least the map's
// width, 916 without a map) a boss facing right turns left.
void turnAwayFromEdge(Model& boss);

// Moves the boss `step` points the way it faces, held within the camera's visual area limits (the part of the map
// the camera may ever show, not its current view) shrunk by `margin` on each side; false when it stands at either
// bound afterwards. The bounds are never wider than those the world's bound
// check holds the boss to: a body wider than the margin would otherwise be pushed back short of the bound on every
// frame, and its run would never end.
bool runAcrossVisualArea(Model& boss, float step, float margin);

// Half the width of the boss's sprite's bounding box.
float halfBodyWidth(Model& boss);

}  // namespace bossmotion
