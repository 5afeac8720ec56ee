#pragma once

#include <functional>
#include <string>

#include "core/Geometry.h"
#include "scene/Node.h"

// Facing of a battle object: 0 faces right, 1 faces left (mirrored). Other values draw unmirrored.
enum OBJ_DIR : int { OBJ_DIR_RIGHT = 0, OBJ_DIR_LEFT = 1 };

// Kind of a battle object; the kinds are named by the classes that use them.
enum OBJ_TYPE : int { OBJ_TYPE_NONE = 0 };

// The base of every object placed on a battle map: units, attack objects, collision objects, drops, floating numbers,
// and the town's walking figures.
//
// It is an engine node, but its position is its own, in map coordinates (y runs downwards from the map's top edge; a
// unit's position is its feet), apart from the node's position, which the camera derives for drawing. setPosition in
// every form lands in the two-float form, so a derived class that overrides that one catches all of them; the node's
// own position is reached only through engine::Node::setPosition explicitly.
//
// Clearing `active` is the only way to end an object during play: its owner releases it at its next update.
class GameObj : public engine::Node {
public:
    // Tells whether the tile grid reports a collision for the object where it stands now.
    using TileProbe = std::function<bool(GameObj&)>;

    // Distance of one step of the height probe: half a tile.
    static constexpr float kGroundProbeStep = 24;

    ~GameObj() override = default;

    void initWithID(int id, OBJ_TYPE type);

    // One integration step: the velocity takes the acceleration, then the position takes the new velocity.
    void update(float dt) override;
    void draw() override {}

    const engine::Point& getPosition() const { return position_; }
    virtual void setPosition(float x, float y);
    void setPosition(const engine::Point& p) override { setPosition(p.x, p.y); }

    virtual void setDir(int dir) { dir_ = dir; }
    virtual void setVelocity(const engine::Point& v) { velocity_ = v; }
    virtual engine::Rect getBoundingBoxInMap() { return {}; }
    virtual void drawBoundingBox() {}
    virtual bool isCollideWith(GameObj* /*other*/) { return false; }
    virtual void handleCollision(GameObj* /*other*/) {}
    // Chooses the comparison used on sloped tiles; derived classes decide.
    virtual bool tileCheckCondition() { return true; }
    // Whether the object is a battle unit; the tile grid lets only units hit a ceiling with their head.
    virtual bool isUnit() const { return false; }
    // Faces left unless already facing left, then right.
    virtual void reverse();
    // A box given relative to the feet, in map coordinates, mirrored when facing left.
    virtual engine::Rect getCollBoxByOffset(const engine::Rect& offset);

    // The distance down from the position to the first tile that collides, probed in half-tile steps over the
    // current battle map. 0 while no map is loaded.
    float getModelHeightFromGround();
    // The same probe over a map of the given height with the given collision test. The object is moved through
    // setPosition at each step and put back at the end.
    float heightFromGround(float mapHeight, const TileProbe& collides);

    int getObjId() const { return objId_; }
    const std::string& getObjName() const { return objName_; }
    void setObjName(const std::string& name) { objName_ = name; }
    int getState() const { return state_; }
    void setState(int state) { state_ = state; }
    OBJ_TYPE getObjType() const { return objType_; }
    const engine::Point& getVelocity() const { return velocity_; }
    const engine::Point& getAcceleration() const { return acceleration_; }
    void setAcceleration(const engine::Point& a) { acceleration_ = a; }
    const engine::Point& getBodySize() const { return bodySize_; }
    void setBodySize(const engine::Point& size) { bodySize_ = size; }
    int getDir() const { return dir_; }
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    const engine::Rect& getRect1() const { return rect1_; }
    void setRect1(const engine::Rect& r) { rect1_ = r; }
    const engine::Rect& getRect2() const { return rect2_; }
    void setRect2(const engine::Rect& r) { rect2_ = r; }
    bool isOnGround() const { return onGround_; }
    void setOnGround(bool onGround) { onGround_ = onGround; }

protected:
    GameObj() = default;

    int objId_ = 0;
    std::string objName_;
    int state_ = -1;
    OBJ_TYPE objType_ = OBJ_TYPE_NONE;
    engine::Point position_;
    engine::Point velocity_;
    engine::Point acceleration_;
    engine::Point bodySize_;
    int dir_ = OBJ_DIR_RIGHT;
    bool active_ = true;
    // The icon box of a drop.
    engine::Rect rect1_;
    // The body box of a unit and the pick box of a drop; a member picks a drop up when the two meet.
    engine::Rect rect2_;
    bool onGround_ = false;
};
