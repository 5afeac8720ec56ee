/*
 * Turns the earthquake points of a sprite's current frame into notifications, one post for each
 * point. It keeps no state, so callers must call it only when the frame changes.
 */
#include "battle/attack/EarthQuake.h"

#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "ui/sprite/Sprite.h"

void postEarthQuakes(const Sprite* sprite) {
    if (!sprite) return;
    for (int i = 0; i < sprite->getCurrentDirPointCount(); ++i) {
        const DirectedPosition* point = sprite->getCurrentDirPointByIndex(i);
        if (!point || point->type != static_cast<int16_t>(MountPointType::kEarthquake)) continue;
        auto value = engine::Boxed<int>::create(point->value);
        engine::NotificationCenter::instance().post("EARTH_QUAKE", value.get());
    }
}
