#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "minigame/PointObj.h"
#include "protocol/ProtoCodec.h"
#include "protocol/RunningMissionProto.pb.h"
#include "render/Texture.h"
#include "scene/Layer.h"

class ItemObj;
class RunningsReward;
class Sprite;

// The board of the board game: a side-scrolling track under a camera that follows the cat. It draws three
// parallax strips, nine recycled point tiles, the cat, the dice (in screen space) and the reward that pops out of
// the point reached. The board screen hands it each status, rolls the dice and sets the cat's target; the layer
// waits while the dice holds its face, walks the cat there, toasts the chests it passes, and posts
// ACTION_RUNNINGS_MISSION_INFO once the arrival is over.
class RunningsGLLayer : public engine::Layer {
public:
    enum CatState : int { kCatIdle = 0, kCatWalking = 1, kCatArrived = 2 };
    // The cat's animations in runcat.spr; the dice has one per face, from 0 for a roll of 1.
    enum CatAnimation : int { kCatStand = 0, kCatWalk = 1, kCatArrive = 2 };
    static constexpr int kTiles = 9;
    // Point rows repeat every twenty points; chest pictures are numbered by the block of twenty.
    static constexpr int kPointsPerBlock = 20;
    static constexpr float kScreenWidth = 1066;
    static constexpr float kScreenHeight = 640;
    // Where the cat stays on the screen once the board has scrolled.
    static constexpr float kCatScreenX = 533;
    static constexpr float kTileY = 198;
    static constexpr float kCatAboveTile = 30;
    static constexpr engine::Point kDicePosition{533, 180};
    static constexpr engine::Point kCatStart{533, 320};
    static constexpr float kCatSpeed = 180;
    // How long the dice shows its face before the cat sets off.
    static constexpr float kDiceHoldSeconds = 1.45f;
    static constexpr float kCameraGlideSeconds = 0.3f;
    // The mission type of a point that pays extra throws.
    static constexpr int kDiceRewardType = 8;
    static constexpr int kBg2Tiles = 5;
    static constexpr int kBg3Tiles = 5;
    static constexpr int kBg2Pictures = 4;
    static constexpr float kFarFactor = 0.5f;
    static constexpr float kMiddleFactor = 0.25f;
    static constexpr float kMiddleTop = 596;

    static engine::Ref<RunningsGLLayer> create();
    RunningsGLLayer();
    ~RunningsGLLayer() override;

    engine::Texture* getBgTexture1() const { return bgTexture1_.get(); }
    void setBgTexture1(engine::Texture* texture) { bgTexture1_ = texture; }
    engine::Texture* getBgTexture2() const { return bgTexture2_.get(); }
    void setBgTexture2(engine::Texture* texture) { bgTexture2_ = texture; }
    ItemObj* getItemObj() const;
    void setItemObj(ItemObj* item);
    engine::Texture* getBgTexture3() const { return bgTexture3_.get(); }
    void setBgTexture3(engine::Texture* texture) { bgTexture3_ = texture; }

    // Rebuilds the tiles around the status's point and stands the cat on it (after a show reply).
    void refreshPointObj();
    void refreshMissionPoint(PointObj* point);
    PointObj* getPointObj(int index) const;
    // A tile picture from the art archive, cached; null when there is none.
    engine::Texture* getTexture(const std::string& name);
    void moveCameraTo(engine::Point point, float duration);
    void moveCameraTo(engine::Point point) { moveCameraTo(point, kCameraGlideSeconds); }
    void moveCameraToPosition(float dt);
    void cameraBoundCheck();
    void checkHasReward();
    void showChestReward(const RunningsReward* reward);

    void update(float dt) override;
    void draw() override;

    // The board status, copied in by the screen.
    pb::PbRunningsMissionStatus& status() { return status_; }
    Sprite* getDiceSprite() const { return diceSprite_.get(); }
    Sprite* getCatSprite() const { return catSprite_.get(); }
    engine::Point getCatTarget() const { return catTarget_; }
    void setCatTarget(engine::Point target) { catTarget_ = target; }
    int getCatState() const { return catState_; }
    bool getShowItem() const { return showItem_; }
    float getCameraX() const { return cameraX_; }
    float getZoom() const { return zoom_; }
    const std::vector<engine::Ref<PointObj>>& getPoints() const { return points_; }

private:
    void initBg1();
    void initBg2();
    void initBg3();
    void initPointView();
    void initSprite();
    void doCatMoving(float dt);
    void arrive();
    void updateCat(float dt);
    void updateDiceSpr(float dt);
    void updateItemObj(float dt);
    void updateBg1(const engine::Rect& rect);
    void updateBg2(const engine::Rect& rect);
    void updateBg3(const engine::Rect& rect);
    void updateAllPointObj(const engine::Rect& rect);
    void drawReward();
    engine::Texture* randomBg2(const char* what);
    bool hasChestAt(int index) const;

    engine::Ref<Sprite> diceSprite_;
    engine::Ref<Sprite> catSprite_;
    float diceTimer_ = 0;
    engine::Ref<engine::Texture> bgTexture1_, bgTexture2_, bgTexture3_;
    engine::Ref<ItemObj> itemObj_;
    std::vector<engine::Ref<engine::Texture>> bg2Candidates_;
    std::vector<engine::Ref<engine::Texture>> bg1Strip_, bg2Strip_, bg3Strip_;
    std::vector<engine::Ref<PointObj>> points_;
    std::map<std::string, engine::Ref<engine::Texture>> textureCache_;
    float bg1Offset_ = 0, bg2Offset_ = 0, bg3Offset_ = 0;
    float cameraX_ = 0;
    float zoom_ = 1.0f;
    engine::Rect visibleRect_{0, 0, kScreenWidth, kScreenHeight};
    int catState_ = kCatIdle;
    bool skipMoveFrame_ = false;
    bool showItem_ = false;
    engine::Point catSpeed_{kCatSpeed, 0};
    engine::Point catTarget_;
    engine::Point cameraSpeed_, cameraTarget_;
    bool cameraMoving_ = false;
    pb::PbRunningsMissionStatus status_;
    std::mt19937 random_{std::random_device{}()};
};
