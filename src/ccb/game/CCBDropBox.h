#pragma once

#include <memory>
#include <string>

#include "core/Ref.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
class TimelinePlayer;
}  // namespace engine

// The kinds of front a reward card can show.
enum DROP_BOX_FRONT_KIND {
    DROP_BOX_FRONT_ITEM = 0,
    DROP_BOX_FRONT_COIN = 1,
    DROP_BOX_FRONT_GEM = 2,
    DROP_BOX_FRONT_EXP = 3,
    DROP_BOX_FRONT_LIFE = 10,
    DROP_BOX_FRONT_HONOR = 11,
    DROP_BOX_FRONT_FAITH = 13,
    DROP_BOX_FRONT_JOB = 25,
};

// One reward card: a front that shows the reward and a back, turned over by the file's timelines "exchangeFront"
// (back to front) and "exchangeBack" (front to back), and moved about by the box draw. The front/back mark follows
// every request to turn, even one refused because the card is still busy, so the caller's idea of the side wins.
class CCBDropBox : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"game", "dropBox"};
    static constexpr const char* kToFront = "exchangeFront";
    static constexpr const char* kToBack = "exchangeBack";
    static constexpr const char* kCardFolder = "ccb/ccbResources/dropbox/";
    static constexpr const char* kCurrencyFolder = "ccb/ccbResources/stat/";
    static constexpr int kCurrencyQuality = 3;
    static constexpr float kJobIconScale = 0.5f;

    static engine::Ref<CCBDropBox> createView() { return ::createView<CCBDropBox>(); }

    void initFrontFaceWith(const pb::PbItemCard* card, int kind);
    void showFrontSide();
    void showBackSide();
    void showFrontSideWithoutAni();
    void showBackSideWithoutAni();
    void startExchangeAni();
    // Stops a flip under way and shows the back at once.
    void turnToBackNow();
    void setMovingTarget(const engine::Point& point) { movingTarget_ = point; }
    const engine::Point& getMovingTarget() const { return movingTarget_; }
    void setDefaultPostion(const engine::Point& point) { defaultPosition_ = point; }
    const engine::Point& getDefaultPosition() const { return defaultPosition_; }
    void startMovingAniWithDuration(float seconds);
    void startMovingAniFrom(const engine::Point& from, const engine::Point& to, float seconds, float delay = 0);
    void showVisitAni(float delay);
    void cleanFront();
    bool isTouchPointInside(const engine::Point& screenPoint) const;
    int getItemId() const;
    bool isNewEquipMark() const;

    virtual bool getSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    virtual int getItemNum() const { return itemNum_; }
    virtual void setItemNum(int num) { itemNum_ = num; }
    virtual bool getDrawNewMark() const { return drawNewMark_; }
    virtual void setDrawNewMark(bool draw) { drawNewMark_ = draw; }

    bool isFrontShown() const { return frontShown_ == 1; }
    bool isAnimating() const { return animating_; }
    bool usesPlainIconFiles() const { return plainIconFiles_; }
    const pb::PbItemCard* getFrontCard() const { return frontCard_.get(); }
    engine::Label* getItemNameLabel() const { return itemName; }
    engine::Sprite* getCardBg() const { return cardBg; }
    engine::Sprite* getCardSprite() const { return cardSprite; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    // What a front shows; an empty background or icon shows nothing.
    struct Front {
        std::string background;
        std::string icon;
        std::string name;
        int count = 1;
    };
    bool frontOfItem(const pb::PbItemCard& card, Front& front) const;
    void frontOfCurrency(const pb::PbItemCard& card, int kind, Front& front);
    bool frontOfJob(const pb::PbItemCard& card, Front& front) const;
    void applyFront(const pb::PbItemCard& card, int kind, const Front& front);
    void doActionEnd();

    int frontShown_ = 0;
    std::unique_ptr<pb::PbItemCard> frontCard_;
    bool animating_ = false;
    bool plainIconFiles_ = false;
    engine::Point movingTarget_;
    engine::Point defaultPosition_;
    engine::Sprite* backSprite = nullptr;
    engine::Sprite* cardBg = nullptr;
    engine::Sprite* cardSprite = nullptr;
    engine::Sprite* frontSprite = nullptr;
    engine::Sprite* roleFrame = nullptr;
    engine::Sprite* newMark = nullptr;
    engine::Label* itemName = nullptr;
    bool selected_ = false;
    int itemNum_ = 1;
    bool drawNewMark_ = false;
};

using CCBDropBoxLoader = CCBLoader<CCBDropBox>;
