#pragma once

#include "core/Geometry.h"

// The camera of a classic battle: the map x and y (times the zoom) shown at the screen's left and bottom edges, the
// zoom, and the sizes of the map and of the screen. Map points run y upwards from the map's bottom edge. It is a
// plain value, so a view can keep a copy of it while the map is dragged. The battle scene sets it up anew for each
// battle; in between it keeps its values.
class BattleCamera {
public:
    // The camera of the running classic battle, built on first use.
    static BattleCamera& instance();

    virtual ~BattleCamera() = default;

    // Everything drawn between the two is in map points.
    void cameraGLBegin() const;
    void cameraGLEnd() const;
    engine::Point screenToMap(engine::Point p) const;
    // The map rectangle on screen.
    engine::Rect getViewRect() const;
    float getScreenWidth() const { return screenSize_.width; }
    float getScreenHeight() const { return screenSize_.height; }

    virtual float getX() const { return x_; }
    virtual void setX(float x) { x_ = x; }
    virtual float getY() const { return y_; }
    virtual void setY(float y) { y_ = y; }
    virtual float getZ() const { return z_; }
    virtual void setZ(float z) { z_ = z; }
    virtual engine::Size getMapSize() const { return mapSize_; }
    virtual void setMapSize(engine::Size size) { mapSize_ = size; }
    virtual engine::Size getScreenSize() const { return screenSize_; }
    virtual void setScreenSize(engine::Size size) { screenSize_ = size; }

private:
    float x_ = 0;
    float y_ = 0;
    float z_ = 1.0f;
    engine::Size mapSize_;
    engine::Size screenSize_;
};
