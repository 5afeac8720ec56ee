#pragma once

#include <string>

#include "battle/world/GameObj.h"
#include "core/Ref.h"
#include "ui/sprite/SimpleAnimation.h"

class Item;
class Model;

namespace engine {
class Texture;
}

enum DROP_OBJ_STATE : int {
    DROP_STATE_DROPPING = 1,
    DROP_STATE_ON_GROUND = 2,
    DROP_STATE_PICKED = 3,
    DROP_STATE_FLYING = 4
};

// A pick-up: the money, gem, life or item a defeated monster drops, and the like icons of the town and a mini-game.
// It falls to the ground, lies there bobbing, flies to the nearest team member after 3 s and, once collected, rises
// with a plus sign and its amount. rect1 is its icon box (the icon's size), rect2 its pick box, where a member walking
// into it collects it (the world's item collision). Only that collection counts the amount: a drop that flies to a
// member, or is picked at victory, is not counted.
class ItemObj : public GameObj {
public:
    enum Kind { kItem = 0, kMoney = 1, kLife = 2, kGem = 3 };
    static constexpr float kGroundSeconds = 3.0f;
    static constexpr float kTile = 48;
    static constexpr int kPickSound = 1008;
    // The amount of a pick-up that only shows a picture: no plus sign and no number rise with it.
    static constexpr int kNoAmount = -1;
    static constexpr engine::Color3B kMoneyTint{255, 237, 0};
    static constexpr engine::Color3B kOtherTint{255, 61, 61};

    // The battle drops; null for an unknown item.
    static engine::Ref<ItemObj> initWithGem(int amount, engine::Point p);
    static engine::Ref<ItemObj> initWithLife(int amount, engine::Point p);
    static engine::Ref<ItemObj> initWithMoney(int amount, engine::Point p);
    static engine::Ref<ItemObj> initWithItemID(int itemId, engine::Point p);
    // Display-only pick-ups: a town coin icon with the large layout, a mini-game icon that starts picked.
    static engine::Ref<ItemObj> initWithImage(const std::string& file, int amount, engine::Point p, bool fromArchive);
    // A picture of the resource archive rising as picked; it pays nothing, so it carries no amount.
    static engine::Ref<ItemObj> initWithFile(const std::string& file, engine::Point p);
    ~ItemObj() override;

    void changeState(int state);
    // Collected by a member: the pick-up animations and sound.
    void picked();
    bool hasPicked() const { return state_ == DROP_STATE_PICKED; }
    void update(float dt) override;
    void draw() override;
    bool tileCheckCondition() override;
    void setScale(float s) override { scale_ = {s, s}; }
    void setScale() {
        scale_ = {1, 1};
        large_ = false;
    }

    virtual SimpleAnimation* getObjAni() const { return objAni_.get(); }
    virtual void setObjAni(SimpleAnimation* ani) { objAni_ = ani; }
    virtual SimpleAnimation* getGetAni1() const { return getAni1_.get(); }
    virtual void setGetAni1(SimpleAnimation* ani) { getAni1_ = ani; }
    virtual SimpleAnimation* getGetAni2() const { return getAni2_.get(); }
    virtual void setGetAni2(SimpleAnimation* ani) { getAni2_ = ani; }
    virtual SimpleAnimation* getItemDropAni() const { return itemDropAni_.get(); }
    virtual void setItemDropAni(SimpleAnimation* ani) { itemDropAni_ = ani; }
    virtual Item* getItem() const { return item_.get(); }
    virtual void setItem(Item* item);
    virtual engine::Texture* getNumAdd() const { return numAdd_.get(); }
    virtual void setNumAdd(engine::Texture* texture);
    virtual engine::Texture* getNumTexture() const { return numTexture_.get(); }
    virtual void setNumTexture(engine::Texture* texture);

    int getAmount() const { return amount_; }
    int getKind() const { return kind_; }
    engine::Point getLandingPoint() const { return landing_; }
    bool getFlash() const { return flash_; }
    void setFlash(bool flash) { flash_ = flash; }
    int getValue() const { return value_; }
    void setValue(int value) { value_ = value; }
    engine::Point getScale() const { return scale_; }
    bool isLarge() const { return large_; }
    float getGroundTimer() const { return groundTimer_; }
    Model* getFlightTarget() const { return flightTarget_.get(); }

private:
    ItemObj();

    // Shared set-up of the battle drops: boxes, animations of the icon, the fall.
    bool setUpDrop(int kind, int amount, engine::Point p, const std::string& image, bool fromArchive);
    // Whether the drop must fall to the ground below it; stores the landing point.
    bool checkNeedDrop(const std::string& image);
    void updateDropping(float dt);
    void updateOnGround(float dt);
    void updatePicked(float dt);
    void updateFlying();
    void findFlightTarget();
    void drawPicked(engine::Point scale);
    void drawNumber();

    int amount_ = 0;
    engine::Ref<SimpleAnimation> objAni_;
    engine::Ref<SimpleAnimation> getAni1_;
    engine::Ref<SimpleAnimation> getAni2_;
    engine::Ref<SimpleAnimation> itemDropAni_;
    engine::Ref<Item> item_;
    engine::Ref<engine::Texture> numAdd_;
    engine::Ref<engine::Texture> numTexture_;
    int kind_ = kGem;
    engine::Point landing_{-1, -1};
    bool flash_ = false;
    int flashCounter_ = 0;
    int value_ = 0;
    engine::Point scale_{1, 1};
    bool large_ = false;
    float groundTimer_ = 0;
    engine::Weak<Model> flightTarget_;
};
