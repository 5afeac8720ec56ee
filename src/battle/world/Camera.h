#pragma once

#include "core/Geometry.h"

// The one 2D camera of every map scene (battle, town, story, classic battle): the scroll offset and zoom of the view
// over a map, moves towards a target or by a decaying drift, zoom animated about a fixed focus, limits that keep the
// view inside the visible area, and the conversions between map, screen and drawing coordinates.
//
// Map and screen points run y downwards (from the map's and the screen's top edge); drawing points run y upwards from
// the map's bottom edge, unzoomed. x and y are the view's lower-left corner in zoomed drawing points.
//
// Rules that look odd and are kept: the drift slows by 0.98 once per frame whatever the frame time; the lower vertical
// limit is 0, not the top of the visual area; a zoom waits while a move or drift runs and checks no limits.
class Camera {
public:
    enum MoveType { MOVE_NONE = 0, MOVE_TO_TARGET = 1, MOVE_DRIFT = 2 };
    enum CameraMode { CAMERA_MODE_MAP = 0, CAMERA_MODE_SCREEN = 1 };
    enum ZoomMode { ZOOM_NONE = 0, ZOOM_RUNNING = 1 };

    static constexpr float kDesignWidth = 1066;
    static constexpr float kDesignHeight = 640;
    static constexpr float kHalfDesignWidth = 533;
    static constexpr float kHalfDesignHeight = 320;
    // Applied in double precision, as the drift has always been.
    static constexpr double kDriftDecay = 0.98;
    // A battle never shows this much of either side of its map, nor this much of its top.
    static constexpr float kBattleSideMargin = 192;
    static constexpr float kBattleTopMargin = 96;

    // The camera of the running game, created on first use.
    static Camera& instance();

    Camera() = default;
    virtual ~Camera() = default;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // --- conversions -------------------------------------------------------------------------------------------
    engine::Point screenToMap(engine::Point p) const;
    engine::Point mapToScreen(engine::Point p) const;
    engine::Point mapToDraw(engine::Point p) const;
    engine::Point screenToDraw(engine::Point p) const;
    // By camera mode: map to drawing, screen to drawing, or the point unchanged.
    engine::Point toDraw(engine::Point p) const;
    // Wraps custom drawing in drawing coordinates: a point p lands on the screen at z·p - (x, y).
    void cameraGLBegin() const;
    void cameraGLEnd() const;
    void updateViewRect();
    const engine::Rect& getViewRect() const { return viewRect_; }
    // The view rectangle as (min x, min y, max x, max y).
    engine::Rect getCameraAABB() const;
    float getVisualAreaTop() const { return top_; }
    float getVisualAreaLeft() const { return left_; }
    float getVisualAreaRight() const { return right_; }
    float getVisualAreaBottom() const { return bottom_; }

    // --- placement ---------------------------------------------------------------------------------------------
    void setMapCamera(float x0, float y0, float zoom);
    void reset() { setMapCamera(0, 0, 1); }
    void focusAtMapPoint(engine::Point p);
    bool checkBoundX();
    bool checkBoundY();
    void checkBound();
    // The visual area of a battle on a map of this size: all of it but the bands a battle never shows.
    void limitToBattleArea(engine::Size mapSize);

    // --- moves -------------------------------------------------------------------------------------------------
    void move(float dx, float dy, engine::Point v);
    // A horizontal move that brings map x `tx` to the screen centre in `seconds` (one 1/30-second frame for 0).
    void moveCameraToX(float tx, float seconds);
    void moveTo(engine::Point mapPoint, engine::Point v);
    void focusAtMapPointWithVelocity(engine::Point p, engine::Point v);
    void moveByVelocity(engine::Point v);
    void stopMove();
    void zoomWith(float zoom, float duration);
    // One frame: a move, else a drift, else a zoom; then the view rectangle.
    void update(float dt);
    bool isMoving() const { return moving_; }
    engine::Point getTarget() const { return target_; }
    engine::Point getVelocity() const { return velocity_; }

    // --- fields ------------------------------------------------------------------------------------------------
    virtual int getMoveType() const { return moveType_; }
    virtual void setMoveType(int type) { moveType_ = type; }
    virtual int getCameraMode() const { return cameraMode_; }
    virtual void setCameraMode(int mode) { cameraMode_ = mode; }
    virtual float getX() const { return x_; }
    virtual void setX(float x) { x_ = x; }
    virtual float getY() const { return y_; }
    virtual void setY(float y) { y_ = y; }
    virtual float getZ() const { return z_; }
    virtual void setZ(float z) { z_ = z; }
    virtual engine::Size getMaxSize() const { return maxSize_; }
    virtual void setMaxSize(engine::Size size) { maxSize_ = size; }
    virtual engine::Size getScreenSize() const { return screenSize_; }
    virtual void setScreenSize(engine::Size size) { screenSize_ = size; }
    virtual float getTop() const { return top_; }
    virtual void setTop(float top) { top_ = top; }
    virtual float getLeft() const { return left_; }
    virtual void setLeft(float left) { left_ = left; }
    virtual float getRight() const { return right_; }
    virtual void setRight(float right) { right_ = right; }
    virtual float getBottom() const { return bottom_; }
    virtual void setBottom(float bottom) { bottom_ = bottom; }
    virtual bool getNeedBoundCheck() const { return needBoundCheck_; }
    virtual void setNeedBoundCheck(bool need) { needBoundCheck_ = need; }
    virtual float getTargetZoomZ() const { return targetZoomZ_; }
    virtual void setTargetZoomZ(float zoom) { targetZoomZ_ = zoom; }
    virtual float getZoomV() const { return zoomV_; }
    virtual void setZoomV(float v) { zoomV_ = v; }
    virtual int getZoomMode() const { return zoomMode_; }
    virtual void setZoomMode(int mode) { zoomMode_ = mode; }
    virtual engine::Point getFocus() const { return focus_; }
    virtual void setFocus(engine::Point focus) { focus_ = focus; }

private:
    void startMove(engine::Point v, int type);
    void finishMove();
    void updateMoveToPosition(float dt);
    void updateMoveByVelocity(float dt);
    void updateZoom(float dt);
    bool checkReachTarget();
    float mapHeight() const { return maxSize_.height; }

    int moveType_ = MOVE_NONE;
    int cameraMode_ = CAMERA_MODE_MAP;
    engine::Rect viewRect_;
    engine::Point target_;
    engine::Point velocity_;
    bool moving_ = false;
    float x_ = 0;
    float y_ = 0;
    float z_ = 1.0f;
    engine::Size maxSize_;
    engine::Size screenSize_;
    // The visual area is empty and the zoom still until a scene sets them up.
    float top_ = 0;
    float left_ = 0;
    float right_ = 0;
    float bottom_ = 0;
    bool needBoundCheck_ = true;
    float targetZoomZ_ = 1.0f;
    float zoomV_ = 0;
    int zoomMode_ = ZOOM_NONE;
    engine::Point focus_;
};
