#pragma once

#include "battle/world/GameObj.h"
#include "core/Ref.h"

class Model;
class Sprite;

// The hit spark shown where a hit landed: one play of "col_<id>.spr", mirrored for an attacker facing left. It
// shakes the screen as attack objects do when a frame carries earthquake points. The attacker and the defender are
// only remembered, not held; either may be null.
class CollObj : public GameObj {
public:
    static engine::Ref<CollObj> create(Model* attacker, Model* defender, int dir, engine::Point point,
                                       int collSpriteId);
    ~CollObj() override;

    void update(float dt) override;
    void draw() override { draw(true); }
    void draw(bool useCamera);

    Sprite* getSprite() const { return sprite_.get(); }
    Model* getAttacker() const { return attacker_; }
    Model* getDefender() const { return defender_; }

private:
    CollObj(Model* attacker, Model* defender, int dir, engine::Point point, int collSpriteId);

    engine::Ref<Sprite> sprite_;
    Model* attacker_ = nullptr;
    Model* defender_ = nullptr;
    int lastFrameIndex_ = 0;
};
