/*
 * Builds pick-ups and moves them between their states. The battle factories share setUpDrop, which
 * sets the boxes, loads the animations and asks checkNeedDrop whether the drop falls or lies where
 * it is; initWithImage and initWithFile skip that search and start on the ground or already
 * picked. changeState starts and stops the animations, so they and landing_ must be in place
 * before it is called.
 */
#include "battle/drop/ItemObj.h"

#include <algorithm>
#include <cmath>

#include "app/archive/RandomReaderMgr.h"
#include "app/sound/GameSound.h"
#include "battle/effect/SimpleAniMgr.h"
#include "battle/map/Map.h"
#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "player/item/Item.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace {

constexpr const char* kGemImage = "ccb/ccbResources/stat/t19.png";
constexpr const char* kLifeImage = "ccb/ccbResources/pickitem/life.png";
constexpr const char* kMoneyImage = "ccb/ccbResources/pickitem/icon_coin1.png";
constexpr const char* kPlusImage = "ccb/ccbResources/pickitem/addponit.png";
constexpr const char* kDigitsImage = "ccb/ccbResources/pickitem/numadd.png";
// The pick box around the drop point, and how far above it the drop stands.
constexpr float kPickHalf = 25, kPickWidth = 50, kPickHeight = 48, kStandOff = 24;
// Half of kTile, so the search takes two probes per 48 units of height.
constexpr float kProbeStep = 24;
constexpr int kOneItem = 1;

engine::Ref<engine::Texture> loadImage(const std::string& image, bool fromArchive) {
    if (fromArchive) return RandomReaderMgr::instance().readArtTexture(image.c_str());
    return engine::TextureCache::instance().addImage(image);
}

}  // namespace

ItemObj::ItemObj() = default;
ItemObj::~ItemObj() = default;

engine::Ref<ItemObj> ItemObj::initWithGem(int amount, engine::Point p) {
    engine::Ref<ItemObj> obj(new ItemObj());
    obj->setUpDrop(kGem, amount, p, kGemImage, false);
    return obj;
}

engine::Ref<ItemObj> ItemObj::initWithLife(int amount, engine::Point p) {
    engine::Ref<ItemObj> obj(new ItemObj());
    obj->setUpDrop(kLife, amount, p, kLifeImage, false);
    return obj;
}

engine::Ref<ItemObj> ItemObj::initWithMoney(int amount, engine::Point p) {
    engine::Ref<ItemObj> obj(new ItemObj());
    obj->setUpDrop(kMoney, amount, p, kMoneyImage, false);
    return obj;
}

engine::Ref<ItemObj> ItemObj::initWithItemID(int itemId, engine::Point p) {
    // Created first because setUpDrop needs its icon file; an unknown id is logged and gives null,
    // with no drop built.
    engine::Ref<Item> item = Item::createItem(itemId, 1);
    if (!item) {
        engine::log("drop of unknown item %d", itemId);
        return nullptr;
    }
    engine::Ref<ItemObj> obj(new ItemObj());
    obj->setItem(item);
    // One of the item: the pick-up shows "+1", as many as the bag receives.
    obj->setUpDrop(kItem, kOneItem, p, item->getBagIconFile(), true);
    return obj;
}

engine::Ref<ItemObj> ItemObj::initWithImage(const std::string& file, int amount, engine::Point p, bool fromArchive) {
    engine::Ref<ItemObj> obj(new ItemObj());
    obj->kind_ = kMoney;
    obj->amount_ = amount;
    obj->setPosition(p);
    obj->setRect2({p.x - kPickHalf, p.y - kPickHalf, kPickWidth, kPickHeight});
    if (auto image = loadImage(file, fromArchive))
        obj->setRect1({0, 0, image->getContentSize().width, image->getContentSize().height});
    SimpleAniMgr& anis = SimpleAniMgr::instance();
    obj->objAni_ = fromArchive ? anis.createItemIconAniByRandomReader(file) : anis.createItemIconAni(file);
    obj->getAni1_ = anis.createGetItemAni1();
    obj->getAni2_ = fromArchive ? anis.createGetItemAni2ByRandomReader(file) : anis.createGetItemAni2(file);
    obj->setNumAdd(engine::TextureCache::instance().addImage(kPlusImage));
    obj->setNumTexture(engine::TextureCache::instance().addImage(kDigitsImage));
    // Needed before the change of state, which moves the object to landing_; the default of (-1,
    // -1) would take it away from p.
    obj->landing_ = p;
    obj->changeState(DROP_STATE_ON_GROUND);
    // Widens the spacing of the plus sign and digits in drawNumber; setUpDrop clears it through
    // setScale.
    obj->large_ = true;
    return obj;
}

engine::Ref<ItemObj> ItemObj::initWithFile(const std::string& file, engine::Point p) {
    engine::Ref<ItemObj> obj(new ItemObj());
    obj->kind_ = kGem;
    obj->amount_ = kNoAmount;
    obj->setPosition(p);
    obj->landing_ = p;
    SimpleAniMgr& anis = SimpleAniMgr::instance();
    obj->objAni_ = anis.createItemIconAniByRandomReader(file);
    obj->getAni1_ = anis.createGetItemAni1();
    obj->getAni2_ = anis.createGetItemAni2ByRandomReader(file);
    obj->setNumAdd(engine::TextureCache::instance().addImage(kPlusImage));
    obj->setNumTexture(engine::TextureCache::instance().addImage(kDigitsImage));
    // Picked from the start, so update plays the pick-up animations out and then deactivates the
    // object; picked() is not used, so no sound is played here.
    obj->changeState(DROP_STATE_PICKED);
    return obj;
}

// The order counts: checkNeedDrop probes from the position set here and fills landing_, the fall
// animation is made from both, and changeState plays that animation or moves the drop to landing_.
// When loadImage gives null, rect1 is left as it was and the set-up still goes on to return true.
bool ItemObj::setUpDrop(int kind, int amount, engine::Point p, const std::string& image, bool fromArchive) {
    kind_ = kind;
    setRect2({p.x - kPickHalf, p.y - kPickHalf, kPickWidth, kPickHeight});
    setPosition(p.x, p.y - kStandOff);
    setActive(true);
    landing_ = {-1, -1};
    amount_ = amount;
    if (auto icon = loadImage(image, fromArchive)) {
        const engine::Size size = icon->getContentSize();
        setRect1({0, 0, size.width, size.height});
        engine::logDebug("mCollisionBox w=%d h=%d", static_cast<int>(size.width), static_cast<int>(size.height));
    }
    SimpleAniMgr& anis = SimpleAniMgr::instance();
    if (kind == kMoney)
        objAni_ = anis.createMoneyAni();
    else
        objAni_ = fromArchive ? anis.createItemIconAniByRandomReader(image) : anis.createItemIconAni(image);
    getAni1_ = anis.createGetItemAni1();
    getAni2_ = fromArchive ? anis.createGetItemAni2ByRandomReader(image) : anis.createGetItemAni2(image);
    if (checkNeedDrop(image)) {
        itemDropAni_ = anis.createItemDropAni(position_, landing_, image);
        changeState(DROP_STATE_DROPPING);
    } else {
        changeState(DROP_STATE_ON_GROUND);
    }
    setNumAdd(engine::TextureCache::instance().addImage(kPlusImage));
    setNumTexture(engine::TextureCache::instance().addImage(kDigitsImage));
    flash_ = false;
    setScale();
    return true;
}

// Moves the object itself down the map in steps of 24 until it meets a tile, then puts it back. A
// map 720 high allows 30 probes. The drop falls when the contact lies more than 48 below the
// start; a contact 40 below leaves it where it is. With no contact g is 0, so a drop whose start y
// is 0 or more stays put.
bool ItemObj::checkNeedDrop(const std::string& /*image*/) {
    const engine::Point start = position_;
    const int steps = static_cast<int>(World::instance()->getCurMapHeight() / kProbeStep);
    TileCollisionData data;
    bool found = false;
    for (int i = 0; i < steps; ++i) {
        data = TileCollisionData();
        if (Map::getTileMap().checkCollision(this, data)) {
            found = true;
            break;
        }
        setPosition(position_.x, position_.y + kProbeStep);
    }
    setPosition(start);
    float g = found ? data.contactPoint.y : 0;
    if (g - start.y > kTile) {
        // For a walk type of TILE_WALK_EMPTY or lower the contact is raised by its remainder over
        // 48, but by at least 24: 280 has remainder 40 and becomes 240, while 250 has remainder 10
        // and becomes 226.
        if (data.walkType <= TILE_WALK_EMPTY)
            g -= std::max(static_cast<float>(static_cast<int>(g) % static_cast<int>(kTile)), kProbeStep);
        landing_ = {start.x, g};
        return true;
    }
    landing_ = start;
    return false;
}

bool ItemObj::tileCheckCondition() { return state_ == DROP_STATE_DROPPING || state_ == DROP_STATE_ON_GROUND; }

void ItemObj::setItem(Item* item) { item_ = item; }
void ItemObj::setNumAdd(engine::Texture* texture) { numAdd_ = texture; }
void ItemObj::setNumTexture(engine::Texture* texture) { numTexture_ = texture; }

void ItemObj::changeState(int state) {
    state_ = state;
    switch (state) {
        case DROP_STATE_DROPPING:
            if (itemDropAni_) itemDropAni_->play();
            break;
        case DROP_STATE_ON_GROUND:
            setRect2({landing_.x - kPickHalf, landing_.y - kPickHalf, kPickWidth, kPickHeight});
            setPosition(landing_);
            if (objAni_) objAni_->play();
            // Set on each entry to this state; updateFlying therefore has to clear it after the
            // call to keep a drop from flying again.
            groundTimer_ = kGroundSeconds;
            break;
        case DROP_STATE_PICKED:
            if (itemDropAni_) itemDropAni_->stop();
            if (objAni_) objAni_->stop();
            if (getAni1_) getAni1_->play();
            if (getAni2_) getAni2_->play();
            break;
        // Flying has no case of its own: the icon animation stays as it was and draw goes on
        // showing it.
        default:
            break;
    }
}

void ItemObj::picked() {
    changeState(DROP_STATE_PICKED);
    GameSound::instance()->playSound(static_cast<SOUND_ID>(kPickSound));
}
