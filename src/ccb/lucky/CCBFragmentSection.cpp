/*
 * Fills one box's widgets and counts its cool-down. initWith() and refreshWith() look up the table
 * row first and change nothing when it is missing; otherwise they store box, row and countdown_
 * before they write the labels. update() lowers countdown_ and sends it through setCDTimeLabel(),
 * and a tap hands the section itself to the owner, which reads the box from it.
 */
#include "ccb/lucky/CCBFragmentSection.h"

#include "app/common/GameCommon.h"
#include "app/util/StringUtil.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "core/Log.h"
#include "data/reward/LuckyBoxDataMgr.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

void CCBFragmentSection::bind(engine::ScreenBindings& b) {
    b.member("SPR_BG1", SPR_BG1);
    b.member("SPR_COIN", SPR_COIN);
    b.member("LB_COIN_DESC", LB_COIN_DESC);
    b.member("LB_DESC", LB_DESC);
    b.member("BT_CHECK", BT_CHECK);
    b.handler("actionCheck", &CCBFragmentSection::actionCheck);
}

void CCBFragmentSection::initWith(const pb::PbLuckyBox* box, CCBFragmentGetView* owner, CCBFragmentCard* card) {
    if (!box || !owner) return;
    const LuckyBoxData* row = LuckyBoxDataMgr::instance().getLuckyBoxDataBy(box->boxid());
    if (!row) {
        engine::log("LuckyBoxData is NULL %s", "initWith");
        return;
    }
    box_ = std::make_unique<pb::PbLuckyBox>(*box);
    boxId_ = box->boxid();
    owner_ = owner;
    card_ = card;
    boxData_ = row;
    // Only the frame depends on the kind: 1 takes frame 3, other kinds frame 4.
    const char* frame = row->kind == 1 ? "luckbag_frame3.png" : "luckbag_frame4.png";
    const engine::Size size = SPR_BG1->getContentSize();
    ViewHelper::addImageToCenter(SPR_BG1, GameCommon::getCcbResroucePath(CCBFragmentCard::kFolder, frame),
                                 {size.width * 0.5f, size.height * 0.5f});
    countdown_ = static_cast<float>(box->cdtime());
    setCDTimeLabel(box->cdtime());
    CCBFragmentCard::addCurrencyIcon(SPR_COIN, box->currencytype());
    LB_COIN_DESC->setString(CCBFragmentCard::priceText(*box));
    ViewHelper::setControlButtonTitle(BT_CHECK, row->name());
}

void CCBFragmentSection::refreshWith(const pb::PbLuckyBox& box) {
    const LuckyBoxData* row = LuckyBoxDataMgr::instance().getLuckyBoxDataBy(box.boxid());
    if (!row) {
        engine::log("LuckyBoxData is NULL %s", "refreshWith");
        return;
    }
    box_ = std::make_unique<pb::PbLuckyBox>(box);
    boxId_ = box.boxid();
    boxData_ = row;
    countdown_ = static_cast<float>(box.cdtime());
    if (card_) card_->refreshBy(box, this);
    setCDTimeLabel(static_cast<int>(countdown_));
    LB_COIN_DESC->setString(CCBFragmentCard::priceText(box));
}

void CCBFragmentSection::setCDTimeLabel(int seconds) {
    if (!boxData_) return;
    // 0 means ready and shows the description. update() cuts fractions off, so 0.5 seconds left
    // shows it too.
    LB_DESC->setString(seconds != 0 ? CCBFragmentCard::getTimeText(seconds) : boxData_->description());
}

void CCBFragmentSection::update(float dt) {
    if (!box_) return;
    // Held at 0: with 0.01 left and a step of 0.016 the result is 0, not -0.006, and a ready box
    // stays ready.
    if (countdown_ > 0) countdown_ = std::max(countdown_ - dt, 0.0f);
    // The label shows the whole seconds left; it is rewritten as soon as they differ from what it reads.
    if (StringUtil::intValue(LB_DESC->getString().c_str(), 0) != countdown_)
        setCDTimeLabel(static_cast<int>(countdown_));
}

void CCBFragmentSection::actionCheck(engine::Object*, unsigned) {
    // An unfilled section has no owner, so its button does nothing.
    if (owner_) owner_->attemptToCheckBox(this);
}
