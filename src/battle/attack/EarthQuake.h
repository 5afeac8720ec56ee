#pragma once

class Sprite;

// Posts the screen shake ("EARTH_QUAKE" with the point's value) of every earthquake mount point of the sprite's
// current frame; the battle scene answers it. Attack objects and hit sparks both do this when their frame changes.
void postEarthQuakes(const Sprite* sprite);
