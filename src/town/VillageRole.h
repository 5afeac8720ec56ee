#pragma once

#include "battle/world/GameObj.h"
#include "core/Ref.h"
#include "render/Texture.h"
#include "town/AABBox2.h"
#include "ui/sprite/Sprite.h"

// Anything that stands in the town: the own leader, other players, NPCs, pets and a boss village's boss. It puts a
// sprite and a shadow at a map position (feet, y downwards) and gives the town model what it needs to sort, draw
// and hit-test roles.
class VillageRole : public GameObj {
public:
    enum RoleType { kRoleOther = 0, kRoleNpc = 1, kRoleOwnPlayer = 2, kRoleOtherPlayer = 3 };
    static constexpr float kShadowScale = 1.2f;
    // Head labels sit this many sprite heights above the feet.
    static constexpr float kNameHeightFactor = 1.2f;

    VillageRole();
    ~VillageRole() override;

    // The sprite's current-frame box moved to the position; a zero box without a sprite.
    virtual AABBox2 getModelStaticBoundingBox();
    // Starts the animation looping unless it is the one last started.
    virtual void changeAni(int id);
    virtual void setParentNode(engine::Node* node) { parentNode_ = node; }

    void draw() override;
    void setDir(int dir) override;
    void setPosition(float x, float y) override;
    using GameObj::setPosition;
    using GameObj::setScale;
    void setScale(const engine::Point& scale);

    // The rectangle covering all collision boxes of the stand animation, moved to the position.
    bool getModelBoundingBox(engine::Rect& rect) const;

    int getRoleType() const { return roleType_; }
    void setRoleType(int type) { roleType_ = type; }
    int getNpcId() const { return npcId_; }
    void setNpcId(int id) { npcId_ = id; }
    int getHp() const { return hp_; }
    void setHp(int hp) { hp_ = hp; }
    int getOrderId() const { return orderId_; }
    void setOrderId(int id) { orderId_ = id; }
    float getNameHeight() const { return nameHeight_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(engine::Ref<Sprite> sprite) { sprite_ = std::move(sprite); }
    int getCurAniId() const { return curAniId_; }
    engine::Texture* getShadowTex() const { return shadowTex_.get(); }
    void setShadowTex(engine::Ref<engine::Texture> tex) { shadowTex_ = std::move(tex); }
    engine::Node* getParentNode() const { return parentNode_; }

protected:
    // The shadow picture of every town role.
    static engine::Ref<engine::Texture> loadShadow();

    int roleType_ = kRoleOther;
    float nameHeight_ = 0;
    engine::Ref<engine::Texture> shadowTex_;
    int npcId_ = 0;
    int hp_ = 0;
    engine::Ref<Sprite> sprite_;
    int curAniId_ = -1;
    int orderId_ = 0;
    engine::Node* parentNode_ = nullptr;
};
