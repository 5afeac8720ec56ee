#pragma once

#include "battle/unit/Model.h"
#include "core/Geometry.h"

class BattleMapProtocol;

// A figure on the classic battle's tile map: an event model standing on its event's tile, or a player. The map
// (its delegate) converts between map points and tiles; the map also holds, updates, sorts and draws it. A model
// whose event has gone plays its dying animation and then leaves the map; one whose player has left leaves at once.
class BattleModel : public Model {
public:
    // The two kinds of figures.
    enum ModelType { kModelPlayer = 0, kModelEvent = 1 };
    // The poses and the walk of the mode.
    enum State { kStateStand = 0, kStateShy = 1, kStateDie = 2, kStateWalk = 6 };
    // Vertical sense of a walk's segment.
    enum VerticalDir { kVerticalLevel = 0, kTargetBelow = 1, kTargetAbove = 2 };
    static constexpr engine::Point kNoTile{-1, -1};

    void update(float dt) override;
    void draw() override;
    void updateState(float dt) override;
    // Stores the state and does nothing else: the mode has no state entry rules.
    void changeState(int state) override;
    // Starts the animation on the sprite, looping for standing and walking, played once otherwise.
    void changeAni(int ani) override;
    void doStand(float dt) override;
    void doMoveTo(float dt) override;

    virtual BattleMapProtocol* getDelegate() const { return delegate_; }
    virtual void setDelegate(BattleMapProtocol* delegate) { delegate_ = delegate; }
    virtual int getEventId() const { return eventId_; }
    virtual void setEventId(int id) { eventId_ = id; }
    virtual bool getToBeRemove() const { return toBeRemove_; }
    virtual void setToBeRemove(bool remove) { toBeRemove_ = remove; }
    virtual bool getBeRemove() const { return beRemove_; }
    virtual void setBeRemove(bool remove) { beRemove_ = remove; }
    // The stored tile.
    virtual engine::Point getTilePosition() const { return tilePosition_; }
    virtual void setTilePosition(engine::Point tile) { tilePosition_ = tile; }
    // The tile under the model's map point, through the delegate; the stored tile without one.
    engine::Point computeTilePosition() const;
    virtual int getPlayerId() const { return 0; }

    // False once the model's player has left, or once its event has gone and its animation has finished.
    bool checkActive() const;
    int getModelType() const { return modelType_; }
    void setModelType(int type) { modelType_ = type; }
    int getVerticalDir() const { return verticalDir_; }

protected:
    BattleModel() = default;
    void setVerticalDir(int dir) { verticalDir_ = dir; }

private:
    int verticalDir_ = kVerticalLevel;
    BattleMapProtocol* delegate_ = nullptr;
    int eventId_ = 0;
    bool toBeRemove_ = false;
    bool beRemove_ = false;
    engine::Point tilePosition_ = kNoTile;
    int modelType_ = kModelEvent;
};
