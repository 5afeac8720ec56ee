#pragma once

#include "core/Geometry.h"

// How the sprites that follow the map's camera turn a point into a drawing point. The camera of the map scenes, a
// layer above, installs its conversion as the program starts; without one a point is drawn where it is.
namespace sprite_camera {

using Conversion = engine::Point (*)(engine::Point);

void install(Conversion conversion);
engine::Point toDraw(engine::Point p);

}  // namespace sprite_camera
