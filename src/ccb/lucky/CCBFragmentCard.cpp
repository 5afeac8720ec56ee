#include "ccb/lucky/CCBFragmentCard.h"

#include <utility>

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "core/Log.h"
#include "data/reward/LuckyBoxDataMgr.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

struct CurrencyIcon {
    int currency;
    const char* file;
};
constexpr CurrencyIcon kCurrencyIcons[] = {
    {1, "t8.png"},   {2, "t15.png"},  {3, "t18.png"},  {10, "t10.png"},
    {11, "t17.png"}, {12, "t20.png"}, {13, "t21.png"}, {99, "t19.png"},
};

// The pictures of a group: the first set for group 1, the second for every other.
struct GroupPictures {
    const char* frontBag;
    const char* frame;
    const char* backBag;
    const char* heading;
    const char* freeMark;
    const char* paidMark;
};
constexpr GroupPictures kFirstSet{"luckbag_bag1.png",     "luckbag_frame.png", "luckbag_bag1a.png",
                                  "FRAGMENT_GET_VIEW_14", "luckbag_mark1.png", "luckbag_mark2.png"};
constexpr GroupPictures kSecondSet{"luckbag_bag2.png",     "luckbag_frame2.png", "luckbag_bag2a.png",
                                   "FRAGMENT_GET_VIEW_15", "luckbag_mark3.png",  "luckbag_mark4.png"};

std::string picture(const char* file) { return GameCommon::getCcbResroucePath(CCBFragmentCard::kFolder, file); }

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

engine::Point centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

}  // namespace

void CCBFragmentCard::bind(engine::ScreenBindings& b) {
    b.member("front", front);
    b.member("back", back);
    b.member("SPR_1", SPR_1);
    b.member("SPR_3", SPR_3);
    b.member("SPR_MARK", SPR_MARK);
    b.member("SPR_COIN", SPR_COIN);
    b.member("SPR_BACK_1", SPR_BACK_1);
    b.member("SPR_BACK_2", SPR_BACK_2);
    b.member("LB_TITLE", LB_TITLE);
    b.member("LB_COIN", LB_COIN);
    b.member("LB_TIME", LB_TIME);
    b.member("LB_BACK_TITLE", LB_BACK_TITLE);
    b.member("BT_CHECK", BT_CHECK);
    b.handler("openBackFace", &CCBFragmentCard::openBackFace);
    b.handler("actionBack", &CCBFragmentCard::actionBack);
}

std::string CCBFragmentCard::getTimeText(int seconds) {
    return TextFormat::format(text("FRAGMENT_GET_VIEW_10"), {StringUtil::getTimeTextWithoutSuffix(seconds)});
}

std::string CCBFragmentCard::priceText(const pb::PbLuckyBox& box) {
    if (box.currencyvalue() == 0) return text("FRAGMENT_GET_VIEW_08");
    return std::to_string(box.currencyvalue());
}

std::string CCBFragmentCard::currencyIcon(int currencyType) {
    for (const CurrencyIcon& icon : kCurrencyIcons)
        if (icon.currency == currencyType) return std::string(kCurrencyFolder) + icon.file;
    return {};
}

bool CCBFragmentCard::addCurrencyIcon(engine::Node* holder, int currencyType) {
    const std::string file = currencyIcon(currencyType);
    if (file.empty() || !holder) return false;
    engine::Sprite* icon = ViewHelper::addImageToCenter(holder, file, centreOf(holder));
    if (!icon) return false;
    icon->setScale(kIconScale);
    return true;
}

std::string CCBFragmentCard::lightPicture(const LuckyBoxData& row) {
    return picture(row.light() <= 1 ? "luckbag_light.png" : "luckbag_light2.png");
}

bool CCBFragmentCard::groupOne() const { return boxData_ && boxData_->kind == 1; }

void CCBFragmentCard::initWith(const std::vector<pb::PbLuckyBox>& boxes, CCBFragmentGetView* owner) {
    if (boxes.empty() || !owner) return;
    if (boxes.size() < 2) {
        engine::log("PBArray count < 2 %s", "initWith");
        return;
    }
    boxA_ = boxes[0];
    boxB_ = boxes[1];
    boxData_ = LuckyBoxDataMgr::instance().getLuckyBoxDataBy(boxA_.boxid());
    owner_ = owner;
    boxAId_ = boxA_.boxid();
    filled_ = true;
    initBackFace();
    initFrontFace();
    frontShown_ = true;
}

void CCBFragmentCard::initBackFace() {
    const GroupPictures& set = groupOne() ? kFirstSet : kSecondSet;
    const engine::Point middle = centreOf(back);
    ViewHelper::addImageToCenter(SPR_BACK_1, picture(set.backBag),
                                 SPR_BACK_1->convertToNodeSpace(back->convertToWorldSpace(middle)));
    ViewHelper::addImageToCenter(SPR_BACK_2, picture(set.frame),
                                 SPR_BACK_2->convertToNodeSpace(back->convertToWorldSpace(middle)));
    LB_BACK_TITLE->setString(text(set.heading));
    const engine::Size size = back->getContentSize();
    const std::pair<const pb::PbLuckyBox*, float> places[] = {{&boxA_, 0.75f}, {&boxB_, 0.3f}};
    CCBFragmentSection** slots[] = {&section1_, &section2_};
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Ref<CCBFragmentSection> section = CCBFragmentSection::createView();
        if (!section) continue;
        const engine::Size own = section->getContentSize();
        section->setPosition(
            {size.width * 0.5f - own.width * 0.5f - 6, size.height * places[i].second - own.height * 0.5f - 28});
        section->initWith(places[i].first, owner_, this);
        back->addChild(section);
        *slots[i] = section.get();
    }
}

void CCBFragmentCard::initFrontFace() {
    if (!boxData_) {
        engine::log("LuckyBoxData is nil ... %d", boxA_.boxid());
        return;
    }
    const GroupPictures& set = groupOne() ? kFirstSet : kSecondSet;
    engine::Sprite* light = ViewHelper::addImageToCenter(SPR_1, lightPicture(*boxData_), centreOf(SPR_1));
    if (light) light->setZOrder(-1);
    ViewHelper::addImageToCenter(SPR_1, picture(set.frontBag), centreOf(SPR_1));
    if (engine::Sprite* frame = ViewHelper::addImageTo(SPR_3, picture(set.frame), {0, SPR_3->getContentSize().height}))
        frame->setAnchorPoint({0, 1});
    LB_TITLE->setString(boxData_->title());
    showTime(static_cast<float>(boxA_.cdtime()));
    ViewHelper::setControlButtonTitle(BT_CHECK, text("FRAGMENT_GET_VIEW_11"));
    ViewHelper::addImageToCenter(SPR_MARK, picture(boxA_.payflag() ? set.paidMark : set.freeMark), centreOf(SPR_MARK));
    if (!addCurrencyIcon(SPR_COIN, boxA_.currencytype())) engine::log("CCBFragmentCard::initFrontFace fail");
    LB_COIN->setString(priceText(boxA_));
}

void CCBFragmentCard::showTime(float seconds) {
    LB_TIME->setString(getTimeText(static_cast<int>(seconds)));
    countdown_ = seconds;
    LB_TIME->setVisible(seconds != 0);
}

void CCBFragmentCard::refreshBy(const pb::PbLuckyBox& box, const CCBFragmentSection* section) {
    if (!filled_ || section != section1_) return;
    boxA_ = box;
    showTime(static_cast<float>(box.cdtime()));
    LB_COIN->setString(priceText(box));
}

void CCBFragmentCard::update(float dt) {
    if (!filled_) return;
    if (countdown_ > 0) countdown_ -= dt;
    if (StringUtil::intValue(LB_TIME->getString().c_str(), 0) != countdown_)
        LB_TIME->setString(getTimeText(static_cast<int>(countdown_)));
    if (section1_) section1_->update(dt);
    if (section2_) section2_->update(dt);
}

void CCBFragmentCard::startExchangeAni() {
    if (!filled_ || owner_->getIsAnimating()) return;
    engine::Node* from = frontShown_ ? front : back;
    engine::Node* to = frontShown_ ? back : front;
    engine::Weak<CCBFragmentCard> alive(this);
    ViewHelper::doTransitionAni(from, to, kFlipSeconds, [alive](engine::Node*) {
        if (alive) alive->exchangeAniDone();
    });
    frontShown_ = !frontShown_;
    owner_->setIsAnimating(true);
}

void CCBFragmentCard::exchangeAniDone() {
    if (owner_) owner_->setIsAnimating(false);
}

void CCBFragmentCard::openBackFace(engine::Object*, unsigned) {
    if (!filled_) return;
    GuideMgr& guide = GuideMgr::instance();
    const int step = guide.mGuideStep;
    if (step == GUIDE_STEP_DRAW_CARD_FIRST && boxA_.boxid() == 1) {
        guide.startGuide(GUIDE_STEP_DRAW_OPEN_FIRST);
    } else if (step == GUIDE_STEP_DRAW_CARD_FOURTH && boxB_.boxid() == 4) {
        guide.startGuide(GUIDE_STEP_DRAW_OPEN_FOURTH);
    } else if (step != GUIDE_STEP_NONE) {
        return;
    }
    startExchangeAni();
}

void CCBFragmentCard::actionBack(engine::Object*, unsigned) {
    if (!filled_ || GuideMgr::instance().mGuideStep != GUIDE_STEP_NONE || owner_->getIsAnimating()) return;
    startExchangeAni();
}
