#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Object;
}  // namespace engine

class CCBFragmentGetView;
class CCBFragmentSection;
struct LuckyBoxData;

// One group of lucky boxes on the lucky-box screen. The front shows the group's bag, title, the first box's price
// and cool-down and a corner mark; its button turns the card over to the back, which holds a section for each of
// the first two boxes. A group of one box leaves the card empty, and an unfilled card does nothing. The card keeps
// copies of its boxes, never pointers into a reply.
class CCBFragmentCard : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"fragmentGetView", "fragmentCard"};
    static constexpr float kFlipSeconds = 0.3f;  // each half of the turn
    static constexpr float kIconScale = 0.64f;
    static constexpr const char* kFolder = "lucky";
    static constexpr const char* kCurrencyFolder = "ccb/ccbResources/stat/";

    static engine::Ref<CCBFragmentCard> createView() { return ::createView<CCBFragmentCard>(); }

    void initWith(const std::vector<pb::PbLuckyBox>& boxes, CCBFragmentGetView* owner);
    void initFrontFace();
    void initBackFace();
    CCBFragmentSection* getSection1() const { return section1_; }
    CCBFragmentSection* getSection2() const { return section2_; }
    // A refreshed box from the section that received it; only the first section's box changes the front.
    void refreshBy(const pb::PbLuckyBox& box, const CCBFragmentSection* section);
    void startExchangeAni();
    void exchangeAniDone();
    void openBackFace(engine::Object* sender, unsigned event);
    void actionBack(engine::Object* sender, unsigned event);
    void update(float dt) override;

    static std::string getTimeText(int seconds);
    // The price text of a box: its value, or the free text for 0.
    static std::string priceText(const pb::PbLuckyBox& box);
    // The icon file of a currency, empty for one the table does not list.
    static std::string currencyIcon(int currencyType);
    // Adds the currency's icon at the holder's centre; false when there is none.
    static bool addCurrencyIcon(engine::Node* holder, int currencyType);
    // The light picture that the table's column 10 names.
    static std::string lightPicture(const LuckyBoxData& row);

    bool isFilled() const { return filled_; }
    bool isFrontShown() const { return frontShown_; }
    int getBoxAId() const { return boxAId_; }
    int getBoxBId() const { return boxB_.boxid(); }
    float getCountdown() const { return countdown_; }
    engine::Node* getFront() const { return front; }
    engine::Node* getBack() const { return back; }
    engine::Label* getTimeLabel() const { return LB_TIME; }
    engine::Label* getPriceLabel() const { return LB_COIN; }
    engine::Label* getTitleLabel() const { return LB_TITLE; }
    engine::Label* getBackTitleLabel() const { return LB_BACK_TITLE; }
    engine::Button* getCheckButton() const { return BT_CHECK; }
    engine::Node* getMarkHolder() const { return SPR_MARK; }
    engine::Node* getLightHolder() const { return SPR_1; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    bool groupOne() const;
    void showTime(float seconds);

    CCBFragmentGetView* owner_ = nullptr;
    pb::PbLuckyBox boxA_;
    pb::PbLuckyBox boxB_;
    int boxAId_ = -1;
    const LuckyBoxData* boxData_ = nullptr;
    CCBFragmentSection* section1_ = nullptr;
    CCBFragmentSection* section2_ = nullptr;
    float countdown_ = 0;
    bool frontShown_ = true;
    bool filled_ = false;

    engine::Node* front = nullptr;
    engine::Node* back = nullptr;
    engine::Node* SPR_1 = nullptr;
    engine::Node* SPR_3 = nullptr;
    engine::Node* SPR_MARK = nullptr;
    engine::Node* SPR_COIN = nullptr;
    engine::Node* SPR_BACK_1 = nullptr;
    engine::Node* SPR_BACK_2 = nullptr;
    engine::Label* LB_TITLE = nullptr;
    engine::Label* LB_COIN = nullptr;
    engine::Label* LB_TIME = nullptr;
    engine::Label* LB_BACK_TITLE = nullptr;
    engine::Button* BT_CHECK = nullptr;
};

using CCBFragmentCardLoader = CCBLoader<CCBFragmentCard>;
