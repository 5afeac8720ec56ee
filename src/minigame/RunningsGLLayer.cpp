/*
 * Runs and draws the scrolling board. After refreshPointObj() has placed the cat, a walk goes
 * through a chain of states: the dice holds its face, the cat walks to catTarget_, the arrival
 * animation plays, the reward item shows, and an action is posted. update() drives that chain and
 * recycles strips and tiles that left the screen on the left; draw() paints the result. Both share
 * cameraX_ and visibleRect_, and status_ and the cat's target must be set before the dice stops.
 */
#include "minigame/RunningsGLLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/drop/ItemObj.h"
#include "battle/world/Camera.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "minigame/RunningsDataMgr.h"
#include "render/MatrixStack.h"
#include "render/TextureCache.h"
#include "story/GuideMgr.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kFarPicture1 = "ccb/ccbResources/runnings/runnings_bg3_1.png";
constexpr const char* kFarPicture2 = "ccb/ccbResources/runnings/runnings_bg3_2.png";
constexpr const char* kMiddlePicture = "ccb/ccbResources/runnings/runnings_bg2_%d.png";
constexpr const char* kNearPicture = "ccb/ccbResources/runnings/runnings_bg1.png";
constexpr const char* kChestPicture = "runnings_box_%d@2x.png";
constexpr const char* kDiceFile = "dice.spr";
constexpr const char* kCatFile = "runcat.spr";
constexpr const char* kDiceRewardEvent = "跑环任务奖励骰子";

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

std::string formatted(const char* key, long long value) { return TextFormat::format(text(key), {value}); }

// The whole of a texture stretched into a rectangle whose lower-left corner is (x, y).
void drawInto(engine::Texture* texture, float x, float y, float w, float h) {
    const engine::Size size = texture->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    BatchRenderer::instance().renderImage(texture, x + w / 2, y + h / 2, w / size.width, h / size.height, 0, 1.0f);
}

int truncated(float v) { return static_cast<int>(v); }

// The strips' pictures are shared by path, so that opening the board again decodes nothing.
engine::Texture* stripTexture(const std::string& path) { return engine::TextureCache::instance().addImage(path); }

// Draws a strip's tiles side by side from x; a tile outside the visible rectangle is skipped and does not move x on.
void drawStrip(const std::vector<engine::Ref<engine::Texture>>& strip, float x, float top, bool fromTop,
               const engine::Rect& visible) {
    for (const engine::Ref<engine::Texture>& tile : strip) {
        const int w = truncated(tile->getContentSize().width);
        const int h = truncated(tile->getContentSize().height);
        if (x > visible.maxX() || x + static_cast<float>(w) < visible.minX()) continue;
        // From the top, a tile hangs below the given height: 640 with a picture 200 high starts at
        // y 440. Otherwise the given height is the tile's lower edge.
        const float y = fromTop ? top - static_cast<float>(h) : top;
        // Drawn one unit wider than the step to the next tile, so neighbours overlap and show no
        // gap at fractional positions.
        drawInto(tile.get(), x, y, static_cast<float>(w + 1), static_cast<float>(h));
        x += static_cast<float>(w);
    }
}

// Takes the tiles that went off the left edge: each moves the strip's offset on by its width. Recycled tiles are
// handed to `again`, which puts a tile back at the end.
template <class Again>
void recycle(std::vector<engine::Ref<engine::Texture>>& strip, float& offset, float shift, const engine::Rect& rect,
             Again again) {
    // The first pass only counts, because erasing here would invalidate the loop's iterators. With
    // offset and shift 0, widths of 500 and a left edge at 1100, the tiles end at 500, 1000 and
    // 1500, so two are taken and the offset becomes 1000.
    float acc = 0;
    std::size_t taken = 0;
    for (const engine::Ref<engine::Texture>& tile : strip) {
        const float w = static_cast<float>(truncated(tile->getContentSize().width));
        // Tiles lie in order from left to right, so the first one that still reaches the left edge
        // ends the search.
        if (rect.minX() <= offset + acc + w + shift) break;
        acc += w;
        ++taken;
    }
    for (std::size_t i = 0; i < taken; ++i) {
        // This copy of the Ref keeps the texture alive after its entry in the strip is erased.
        engine::Ref<engine::Texture> tile = strip.front();
        // The offset grows by exactly the width removed, so the remaining tiles stay where they
        // were on the track.
        offset += static_cast<float>(truncated(tile->getContentSize().width));
        strip.erase(strip.begin());
        again(strip, tile);
    }
}

}  // namespace

// The constructor has already built the board when init() runs; if init() fails, the caller gets a
// null Ref.
engine::Ref<RunningsGLLayer> RunningsGLLayer::create() {
    engine::Ref<RunningsGLLayer> layer = engine::make<RunningsGLLayer>();
    return layer->init() ? layer : nullptr;
}

RunningsGLLayer::RunningsGLLayer() {
    initBg1();
    initBg2();
    initBg3();
    initPointView();
    initSprite();
    scheduleUpdate();
}

// Defined here because the header only forward-declares ItemObj and Sprite, while their full types
// are known in this file.
RunningsGLLayer::~RunningsGLLayer() = default;

ItemObj* RunningsGLLayer::getItemObj() const { return itemObj_.get(); }

void RunningsGLLayer::setItemObj(ItemObj* item) { itemObj_ = item; }

// --- set-up --------------------------------------------------------------------------------------------------------

void RunningsGLLayer::initBg1() {
    // A texture set earlier through the setter is kept; only an empty slot is loaded.
    if (!bgTexture1_) setBgTexture1(stripTexture(kFarPicture1));
    if (!bgTexture2_) setBgTexture2(stripTexture(kFarPicture2));
    // updateBg1() can call this method again, and without the clear the strip would grow with each
    // call.
    bg1Strip_.clear();
    // Two rounds give the order 1, 2, 1, 2. A picture that failed to load is left out.
    for (int i = 0; i < 2; ++i) {
        if (bgTexture1_) bg1Strip_.emplace_back(bgTexture1_);
        if (bgTexture2_) bg1Strip_.emplace_back(bgTexture2_);
    }
}

// Collects the pictures numbered 1 to 4 that load, then fills the strip with five random picks, so
// a picture may occur more than once. With no candidates the strip stays empty.
void RunningsGLLayer::initBg2() {
    for (int i = 1; i <= kBg2Pictures; ++i) {
        if (engine::Texture* texture = stripTexture(TextFormat::format(kMiddlePicture, {static_cast<long long>(i)})))
            bg2Candidates_.emplace_back(texture);
    }
    if (bg2Candidates_.empty()) return;
    for (int i = 0; i < kBg2Tiles; ++i) {
        if (engine::Texture* texture = randomBg2("initBg2")) bg2Strip_.emplace_back(texture);
    }
}

// Picks a candidate from a random number read as a signed 32-bit value: -7 with four candidates
// gives 7 % 4 = 3. The number is drawn before the empty check so that the log can show it. The
// result is borrowed from bg2Candidates_.
engine::Texture* RunningsGLLayer::randomBg2(const char* what) {
    const auto r = static_cast<int32_t>(random_());
    if (bg2Candidates_.empty()) {
        engine::log("%s tex = null rand = %d", what, r);
        return nullptr;
    }
    // |r| computed in 64 bits: the smallest 32-bit value has no positive counterpart.
    const auto index =
        static_cast<std::size_t>(std::llabs(static_cast<long long>(r)) % static_cast<long long>(bg2Candidates_.size()));
    return bg2Candidates_[index].get();
}

// The near strip repeats one texture five times; each entry is a further reference to it, not a
// copy of the picture.
void RunningsGLLayer::initBg3() {
    if (!bgTexture3_) setBgTexture3(stripTexture(kNearPicture));
    bg3Strip_.clear();
    if (!bgTexture3_) return;
    for (int i = 0; i < kBg3Tiles; ++i) bg3Strip_.emplace_back(bgTexture3_);
}

// Lays the tiles edge to edge from x 0 with indices 0 to 8. The list must stay sorted by x, since
// updateAllPointObj() stops at the first tile still in view. If the tables are not loaded yet,
// refreshMissionPoint() finds no row and leaves the tile as it is until a later refresh.
void RunningsGLLayer::initPointView() {
    for (int j = 0; j < kTiles; ++j) {
        engine::Ref<PointObj> point = PointObj::initWith(this);
        point->position = {PointObj::kWidth * static_cast<float>(j), kTileY};
        point->index = j;
        points_.push_back(point);
        refreshMissionPoint(point.get());
    }
}

void RunningsGLLayer::initSprite() {
    diceSprite_ = Sprite::createWithFile(kDiceFile);
    // A sprite that could not be created stays null, and the update and draw code tests for that.
    if (diceSprite_) {
        diceSprite_->setPosition(kDicePosition);
        diceSprite_->setState(Sprite::State::kStopped);
    }
    catSprite_ = Sprite::createWithFile(kCatFile);
    if (catSprite_) {
        catSprite_->setPosition(kCatStart);
        catSprite_->setState(Sprite::State::kStopped);
    }
}

// --- tiles ---------------------------------------------------------------------------------------------------------

bool RunningsGLLayer::hasChestAt(int index) const {
    return RunningsDataMgr::instance()->getRunningsReward(index) != nullptr;
}

void RunningsGLLayer::refreshMissionPoint(PointObj* point) {
    if (!point) return;
    // Point 27 uses the mission row of point 7, while its chest picture below is number 27 / 20 =
    // 1.
    RunningsData* row = RunningsDataMgr::instance()->getRunningsData(point->index % kPointsPerBlock);
    if (!row) return;
    point->setMissionData(row);
    point->bottomImage = row->getTypeBgImageFile();
    // hasChest decides the picture, so callers must set it before they call this method.
    point->topImage = point->hasChest
                          ? TextFormat::format(kChestPicture, {static_cast<long long>(point->index / kPointsPerBlock)})
                          : row->getTypeImageFile();
}

void RunningsGLLayer::refreshPointObj() {
    const int now = status_.nowpoint();
    // Leaves three tiles behind the cat where the track allows: point 12 gives tiles 9 to 17,
    // point 2 gives tiles 0 to 8. The tiles keep their positions; only their indices and contents
    // change.
    const int start = std::max(now - 3, 0);
    for (std::size_t j = 0; j < points_.size(); ++j) {
        PointObj* point = points_[j].get();
        point->index = start + static_cast<int>(j);
        // Only points ahead of the cat are given a chest here; the one it stands on is not.
        if (point->index > now && hasChestAt(point->index)) point->hasChest = true;
        refreshMissionPoint(point);
        if (point->index != now || !catSprite_) continue;
        // From here on only the current point's tile is handled: the cat goes to its centre and
        // any earlier walk state is dropped.
        catSprite_->setPosition(point->position.x + point->width / 2, point->position.y + kCatAboveTile);
        catSprite_->setCurrentAnimation(kCatStand, true, 0);
        catSprite_->setState(Sprite::State::kPlaying);
        catState_ = kCatIdle;
        point->setCurPoint();
        // Puts the cat at screen x 533: at zoom 1 a cat at 600 gives camera 67. A cat at 300 would
        // give -233, which the bound check raises to 0.
        cameraX_ = catSprite_->getPosition().x / zoom_ - kCatScreenX;
        cameraBoundCheck();
    }
}

// Finds a tile by its track index, not by its place in the list. Returns null when that point is
// not among the tiles now laid out.
PointObj* RunningsGLLayer::getPointObj(int index) const {
    for (const engine::Ref<PointObj>& point : points_) {
        if (point->index == index) return point.get();
    }
    return nullptr;
}

engine::Texture* RunningsGLLayer::getTexture(const std::string& name) {
    if (auto found = textureCache_.find(name); found != textureCache_.end()) return found->second.get();
    engine::Ref<engine::Texture> texture = RandomReaderMgr::instance().readArtTexture(name.c_str());
    // A failed read is not cached, so the next request for that name tries the archive again.
    if (!texture) return nullptr;
    textureCache_.emplace(name, texture);
    return texture.get();
}

// --- camera --------------------------------------------------------------------------------------------------------

void RunningsGLLayer::moveCameraTo(engine::Point point, float duration) {
    cameraTarget_ = point;
    cameraMoving_ = true;
    // The speed carries a factor of zoom_ that moveCameraToPosition() divides out again. From 100
    // to 400 in 0.3 seconds at zoom 1 it is 1000 units per second. The duration must not be zero,
    // and only x is moved.
    cameraSpeed_ = {(point.x - cameraX_) * zoom_ / duration, 0};
}

// Advances the glide by one frame. A step that reaches or passes the target is set back onto it,
// whichever way the camera moves, and the zero speed then ends the glide.
void RunningsGLLayer::moveCameraToPosition(float dt) {
    cameraX_ += cameraSpeed_.x * dt / zoom_;
    const bool passedRight = cameraSpeed_.x > 0 && cameraX_ >= cameraTarget_.x;
    const bool passedLeft = cameraSpeed_.x < 0 && cameraX_ <= cameraTarget_.x;
    if (passedRight || passedLeft) {
        cameraX_ = cameraTarget_.x;
        cameraSpeed_.x = 0;
    }
    // A glide whose target equals its start has speed 0 from the beginning, so it ends here on its
    // first frame.
    if (cameraSpeed_.x == 0 && cameraSpeed_.y == 0) cameraMoving_ = false;
}

// The track begins at x 0, so the camera stops there; there is no limit on the right.
void RunningsGLLayer::cameraBoundCheck() { cameraX_ = std::max(cameraX_, 0.0f); }

// --- chests --------------------------------------------------------------------------------------------------------

void RunningsGLLayer::checkHasReward() {
    if (!catSprite_) return;
    const float c = catSprite_->getPosition().x;
    for (const engine::Ref<PointObj>& point : points_) {
        if (!point->hasChest) continue;
        // The lower bound is strict: a cat standing on the point before stands exactly on it.
        const float half = point->width / 2;
        // The position is the tile's left edge. A tile 100 wide at x 300 reacts from just past 250
        // up to 350, its centre; the centre of the tile before it is exactly 250.
        if (point->position.x - half < c && c <= point->position.x + half) {
            showChestReward(RunningsDataMgr::instance()->getRunningsReward(point->index));
            // The cat stays within this range for many frames, and clearing the flag makes the
            // toast appear once.
            point->hasChest = false;
        }
    }
}

void RunningsGLLayer::showChestReward(const RunningsReward* reward) {
    // Callers may pass a lookup result straight in; a point without a chest row shows nothing.
    if (!reward) return;
    std::string toast = text("RUNNINGS_VIEW_02");
    // Parts with a value below 1 are left out of the text. This method only tells the player about
    // the chest and changes no balance.
    if (reward->itemID >= 1) {
        if (const ItemData* item = ItemDataMgr::instance().getItemData(reward->itemID)) toast += item->itemName;
    }
    if (reward->rewardEnergy >= 1) toast += formatted("RUNNINGS_VIEW_03", reward->rewardEnergy);
    if (reward->rewardGem >= 1) toast += formatted("RUNNINGS_VIEW_04", reward->rewardGem);
    if (reward->rewardHeart >= 1) toast += formatted("RUNNINGS_VIEW_05", reward->rewardHeart);
    ViewHelper::showToastText(toast);
}

// --- frame ---------------------------------------------------------------------------------------------------------

void RunningsGLLayer::update(float dt) {
    // Taken before anything moves the camera in this frame. Recycling below and the culling in
    // draw() use this same rectangle.
    visibleRect_ = {cameraX_, 0, kScreenWidth, kScreenHeight};
    if (cameraMoving_) moveCameraToPosition(dt);
    // Runs before the cat, so an item that updateCat() reveals gets its first update in the next
    // frame.
    updateItemObj(dt);
    updateCat(dt);
    // Runs after the cat, so a walk started here first reaches updateCat() in the next frame,
    // where skipMoveFrame_ holds the cat back once more.
    updateDiceSpr(dt);
    updateBg1(visibleRect_);
    updateBg2(visibleRect_);
    updateBg3(visibleRect_);
    updateAllPointObj(visibleRect_);
}

void RunningsGLLayer::updateItemObj(float dt) {
    // The item exists from the moment of arrival but stands still until showItem_ is set at the
    // end of the arrival animation.
    if (!itemObj_ || !showItem_) return;
    itemObj_->update(dt);
    if (itemObj_->isActive()) return;
    // Posted once per item, because the item is dropped right after and the check at the top then
    // returns early.
    ActionManager::instance()->addAction(ACTION_RUNNINGS_MISSION_INFO);
    setItemObj(nullptr);
    showItem_ = false;
}

// Moves the cat according to catState_. Walking goes through doCatMoving(), which switches to
// arrived; arrived waits for the sprite to hold its last frame and then returns to idle. Idle
// needs only the sprite's own update.
void RunningsGLLayer::updateCat(float dt) {
    if (!catSprite_) return;
    catSprite_->update(dt);
    if (catState_ == kCatWalking) {
        if (skipMoveFrame_)
            skipMoveFrame_ = false;
        else
            doCatMoving(dt);
    } else if (catState_ == kCatArrived && catSprite_->getState() == Sprite::State::kHolding) {
        // The arrival animation has ended and is held, so the cat goes back to its looping stand
        // before the reward appears.
        catSprite_->setCurrentAnimation(kCatStand, true, Sprite::kNoFollowUp);
        catState_ = kCatIdle;
        catSprite_->setState(Sprite::State::kPlaying);
        showItem_ = true;
        // Without a reward to show, the arrival itself ends the walk, so that the panel comes back.
        if (!itemObj_) {
            ActionManager::instance()->addAction(ACTION_RUNNINGS_MISSION_INFO);
            showItem_ = false;
        }
    }
}

// Acts only while the dice holds its face. The cat already plays its walk on the spot during that
// time, and starts to move once the timer has run out.
void RunningsGLLayer::updateDiceSpr(float dt) {
    if (!diceSprite_) return;
    diceSprite_->update(dt);
    if (diceSprite_->getState() != Sprite::State::kHolding) return;
    if (catSprite_) {
        catSprite_->setCurrentAnimation(kCatWalk, true, kCatArrive);
        catSprite_->setState(Sprite::State::kPlaying);
    }
    diceTimer_ += dt;
    // With frames of 0.5 seconds the timer reads 0.5, 1.0 and 1.5, so the third frame passes 1.45
    // and starts the walk.
    if (diceTimer_ <= kDiceHoldSeconds) return;
    diceTimer_ = 0;
    // Leaving the holding state makes the check above return in later frames, so one roll starts
    // one walk.
    diceSprite_->setState(Sprite::State::kStopped);
    catState_ = kCatWalking;
    skipMoveFrame_ = true;
}

// Moves the cat by speed times dt: 180 units per second and 0.05 seconds give 9 units. From 995
// with a target of 1000, the step to 1004 is cut back to 1000 and counts as the arrival. The
// target must lie to the right, since a cat already beyond it is put on it at once.
void RunningsGLLayer::doCatMoving(float dt) {
    float x = catSprite_->getPosition().x + catSpeed_.x * dt;
    const float y = catSprite_->getPosition().y + catSpeed_.y * dt;
    if (x > catTarget_.x) {
        x = catTarget_.x;
        // Changes catState_, so this is the last call of doCatMoving() for this walk.
        arrive();
    }
    catSprite_->setPosition(x, y);
    cameraX_ = x / zoom_ - kCatScreenX;
    cameraBoundCheck();
    // Comes after the new position is set, so the final step also finds a chest on the point
    // reached.
    checkHasReward();
}

// Starts the arrival animation and prepares the reward item, which updateCat() reveals when the
// animation ends. status_ must already describe the point reached, since the tile, the mission
// type and its value are taken from it.
void RunningsGLLayer::arrive() {
    catSprite_->setCurrentAnimation(kCatArrive, false, Sprite::kHoldLastFrame);
    catState_ = kCatArrived;
    catSprite_->setState(Sprite::State::kPlaying);
    if (PointObj* point = getPointObj(status_.nowpoint())) {
        const std::string file = point->topImage;
        engine::Ref<ItemObj> item;
        if (!file.empty())
            item =
                ItemObj::initWithFile(file, {point->position.x + point->width / 2, kScreenHeight - point->position.y});
        if (!item) engine::log("RunningsGLLayer::doCatMoving itemObj file = %s", file.c_str());
        // Without an item this stores null, and updateCat() then posts the action itself at the
        // end of the animation.
        setItemObj(item.get());
        showItem_ = false;
        point->setCurPoint();
    }
    if (status_.missiontype() == kDiceRewardType) {
        ViewHelper::showToastText(formatted("RUNNINGS_VIEW_06", status_.missionvalue()));
        GuideMgr::instance().sendAnalyticsGuideEventAll(kDiceRewardEvent);
    }
}

// --- strips and tiles ----------------------------------------------------------------------------------------------

void RunningsGLLayer::updateBg1(const engine::Rect& rect) {
    // While either picture is missing, the set-up is tried again each frame and nothing is
    // recycled.
    if (!bgTexture1_ || !bgTexture2_) {
        initBg1();
        return;
    }
    // The shift must equal the one draw() uses, or tiles would be taken while still in view. A
    // camera at 400 pushes the strip 200 to the right, so it passes at half the speed of the
    // track.
    recycle(bg1Strip_, bg1Offset_, cameraX_ * zoom_ * kFarFactor, rect,
            [](auto& strip, const engine::Ref<engine::Texture>& tile) { strip.push_back(tile); });
}

void RunningsGLLayer::updateBg2(const engine::Rect& rect) {
    // The tile that left is dropped and a new random pick takes its place, so the scenery does not
    // repeat in a fixed cycle. The factor of 0.25 makes this strip pass at three quarters of the
    // track's speed.
    recycle(bg2Strip_, bg2Offset_, cameraX_ * zoom_ * kMiddleFactor, rect,
            [this](auto& strip, const engine::Ref<engine::Texture>&) {
                if (engine::Texture* texture = randomBg2("updateBg2")) strip.emplace_back(texture);
            });
}

void RunningsGLLayer::updateBg3(const engine::Rect& rect) {
    if (!bgTexture3_) {
        initBg3();
        return;
    }
    // With no shift, the near strip moves together with the track.
    recycle(bg3Strip_, bg3Offset_, 0, rect,
            [](auto& strip, const engine::Ref<engine::Texture>& tile) { strip.push_back(tile); });
}

void RunningsGLLayer::updateAllPointObj(const engine::Rect& rect) {
    std::size_t taken = 0;
    for (const engine::Ref<PointObj>& point : points_) {
        // The tiles are sorted by x, so the first one still reaching the view ends the count.
        if (!(point->position.x + point->width < rect.minX())) break;
        ++taken;
    }
    const auto count = static_cast<int>(points_.size());
    for (std::size_t i = 0; i < taken; ++i) {
        engine::Ref<PointObj> point = points_.front();
        points_.erase(points_.begin());
        // A tile moves on by the length of the whole row: with nine tiles, index 3 becomes 12 and
        // x grows by nine widths. That puts it right behind the last tile and keeps the list
        // sorted.
        point->position.x += static_cast<float>(count) * point->width;
        point->index += count;
        // Must come before the refresh, which chooses between the chest and the mission picture.
        if (hasChestAt(point->index)) point->hasChest = true;
        refreshMissionPoint(point.get());
        points_.push_back(point);
    }
}

// --- drawing -------------------------------------------------------------------------------------------------------

void RunningsGLLayer::draw() {
    engine::MatrixStack& stack = engine::MatrixStack::instance();
    stack.push();
    stack.translate(-cameraX_, 0, 0);
    stack.scale(zoom_, zoom_, 0);
    // Drawing order is depth order: far, middle and near strip, then tiles, cat and reward.
    drawStrip(bg1Strip_, bg1Offset_ + cameraX_ * zoom_ * kFarFactor, kScreenHeight, true, visibleRect_);
    drawStrip(bg2Strip_, bg2Offset_ + cameraX_ * zoom_ * kMiddleFactor, kMiddleTop, true, visibleRect_);
    drawStrip(bg3Strip_, bg3Offset_, 0, false, visibleRect_);
    for (const engine::Ref<PointObj>& point : points_) point->draw();
    BatchRenderer::instance().drawQuads();
    if (catSprite_) catSprite_->draw();
    if (itemObj_ && showItem_) drawReward();
    stack.pop();
    // Drawn after the pop, so the camera does not move the dice and it keeps its place on the
    // screen.
    if (diceSprite_) diceSprite_->draw();
}

// The reward item places itself in screen points, y down, through the battle camera's screen mode; the camera is
// put back as it was.
void RunningsGLLayer::drawReward() {
    Camera& camera = Camera::instance();
    // The camera is shared, so its mode and size are saved here and restored after the item is
    // drawn.
    const int mode = camera.getCameraMode();
    const engine::Size size = camera.getScreenSize();
    camera.setCameraMode(Camera::CAMERA_MODE_SCREEN);
    camera.setScreenSize({kScreenWidth, kScreenHeight});
    itemObj_->draw();
    camera.setScreenSize(size);
    camera.setCameraMode(mode);
}
