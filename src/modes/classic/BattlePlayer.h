#pragma once

#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "modes/classic/BattleModel.h"

class Sprite;

// A player on the classic battle map. A tapped tile becomes a route of side-by-side tiles (the route search), which
// the player walks segment by segment at a fixed speed, each segment ending once the player has reached or passed
// the next tile's centre; a step onto a tile that cannot be crossed ends the walk where the player stands. A player
// busy with an event shows the fight marker above it.
class BattlePlayer : public BattleModel {
public:
    static constexpr float kWalkSpeed = 300;
    static constexpr const char* kFightSprite = "fight.spr";

    static engine::Ref<BattlePlayer> create();
    ~BattlePlayer() override;

    int getPlayerId() const override { return playerId_; }
    void update(float dt) override;
    void draw() override;
    void setPosition(float x, float y) override;
    using BattleModel::setPosition;
    void doMoveTo(float dt) override;
    bool shouldStopMoving() const override;

    virtual bool getFighting() const { return fighting_; }
    virtual void setFighting(bool fighting) { fighting_ = fighting; }
    virtual void setPlayerId(int id) { playerId_ = id; }

    // Starts a walk to the tile; the tile the player stands on changes nothing.
    void setMovingTileTarget(engine::Point tile);
    // Stops and stands on the tile's centre.
    void forceJumpToTilePoint(engine::Point tile);
    void playerStand();
    // The first tile of the route, or (-1, -1) without one.
    engine::Point getLastRouteStep() const;

    const std::vector<engine::Point>& getRoute() const { return route_; }
    int getStep() const { return step_; }
    Sprite* getFightSprite() const { return fightSprite_.get(); }

private:
    BattlePlayer();
    // Aims the walk from start to target: facing, vertical sense, walking pose and the velocity along the segment.
    void startSegment(engine::Point start, engine::Point target);
    void placeFightSprite(float dt);

    std::vector<engine::Point> route_;
    int step_ = -1;
    int playerId_ = 0;
    engine::Ref<Sprite> fightSprite_;
    bool fighting_ = false;
};
