/*
 * Shows the player's alchemy state and sends single or one-key runs, after a question the player
 * can switch off. A press passes through askOrSend and, on a yes, send. The reply replaces
 * status_, and everything on screen is then drawn from it by refreshUI. Between request and reply,
 * oneKey_, spendName_ and spendGems_ remember which kind of run was asked for. The bar moves by a
 * timer that sweeps it once for each level gained before it settles.
 */
#include "ccb/village/CCBPopupAlchemyView.h"

#include <algorithm>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/world/World.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/village/CloseViewDelegate.h"
#include "core/Log.h"
#include "data/reward/AlchemyDataMgr.h"
#include "data/vip/VIPDataMgr.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kDescColor{250, 239, 129};
constexpr const char* kGreen = "0x00ff00";

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

std::string green(const std::string& value) { return GameCommon::createColorString(value, kGreen); }

}  // namespace

CCBPopupAlchemyView::CCBPopupAlchemyView() = default;
CCBPopupAlchemyView::~CCBPopupAlchemyView() = default;

void CCBPopupAlchemyView::bind(engine::ScreenBindings& b) {
    b.member("title", title);
    b.member("alchemyBtn", alchemyBtn);
    b.member("oneKeyBtn", oneKeyBtn);
    b.member("level", level);
    b.member("rateOfProgress", rateOfProgress);
    b.member("bar", bar);
    b.member("barlight", barlight);
    b.member("animation", animation);
    b.member("desc", desc);
    b.member("bg", bg);
    b.handler("onBackPressed", &CCBPopupAlchemyView::onBackPressed);
    b.handler("doAlchemy", &CCBPopupAlchemyView::onAlchemyPressed);
    b.handler("doAlchemyOneKey", &CCBPopupAlchemyView::onOneKeyPressed);
}

void CCBPopupAlchemyView::onLoadCompleted() {
    // Read before the rect is cut to nothing, because this full width is the scale barTarget_ is
    // later measured on.
    const engine::Size size = bar->getContentSize();
    bar->setAnchorPoint({0, 0.5f});
    // The anchor moves from the centre to the left edge, so the bar is shifted by half its width
    // to stay in place: 200 wide and centred at 300, it now starts at 200. That lets it grow to
    // the right only.
    bar->setPositionX(bar->getPositionX() - size.width / 2);
    bar->setTextureRect({0, 0, 0, size.height});
    barWidth_ = size.width;

    ViewHelper::initTitleWith(title, text("ALCHEMY_INFO_1").c_str());
    ViewHelper::setControlButtonTitle(alchemyBtn, text("ALCHEMY_INFO_2"));
    // While the one-key run is locked its button is removed and the pointer cleared, so nothing
    // can use the removed node. The single button then moves to the middle.
    if (World::instance()->isUnlockWithType(kUnlockSystem, kOneKeySite, 0)) {
        ViewHelper::setControlButtonTitle(oneKeyBtn, text("ALCHEMY_INFO_3"));
    } else {
        oneKeyBtn->removeFromParent();
        oneKeyBtn = nullptr;
        if (engine::Node* parent = alchemyBtn->getParent())
            alchemyBtn->setPositionX(parent->getContentSize().width / 2);
    }
    animation->setVisible(false);
    // The order matters to playFurnace: 0 is the single run, 1 the one-key run and 2 the level-up.
    effects_[0] = furnaceEffect(1, 7);
    effects_[1] = furnaceEffect(2, 7);
    effects_[2] = furnaceEffect(3, 10);
    showAlchemy();
}

engine::Ref<engine::Animation> CCBPopupAlchemyView::furnaceEffect(int kind, int frames) const {
    std::vector<engine::Ref<engine::SpriteFrame>> list;
    for (int i = 1; i <= frames; ++i) {
        const std::string name = TextFormat::format("furnace_eff%d_%d@2x.png", {kind, i});
        engine::Ref<engine::Texture> texture = RandomReaderMgr::instance().readArtTexture(name.c_str());
        if (texture) list.push_back(engine::SpriteFrame::create(texture, {{0, 0}, texture->getContentSize()}));
    }
    return engine::Animation::create(std::move(list), kFrameSeconds);
}

// --- requests ------------------------------------------------------------------------------------------------------

void CCBPopupAlchemyView::showAlchemy() {
    Network::instance()->requestAlchemyShow();
    ViewHelper::startLoading();
}

void CCBPopupAlchemyView::doAlchemy() {
    // Set before the request, since the reply handler reads it to choose the coin count and the
    // effect.
    oneKey_ = false;
    Network::instance()->requestAlchemyDo(false);
}

void CCBPopupAlchemyView::doAlchemyOneKey() {
    oneKey_ = true;
    Network::instance()->requestAlchemyDo(true);
}

// --- the buttons ---------------------------------------------------------------------------------------------------

void CCBPopupAlchemyView::onAlchemyPressed(engine::Object*, unsigned) {
    // A stored error message blocks the run, then a missing status does, and then the day's limit.
    // Only after these is status_ read for the question.
    if (!errMsg_.empty()) return ViewHelper::showZNToastText(errMsg_);
    if (!status_) return engine::log("CCBPopupAlchemyView::doAlchemy m_data == NULL");
    const int limit = getAlchemyMaxTimes();
    if (status_->todaytimes() >= limit) return ViewHelper::showFadeToastText(text("ALCHEMY_INFO_5"));
    const std::string message =
        TextFormat::format(text("ALCHEMY_INFO_6"), {status_->usegem(), earnedGold_, status_->todaytimes(), limit});
    askOrSend(kConfirmSingle, GameFlag::instance()->skipAlchemyConfirm(), message);
    // Kept for the purchase report made when the reply arrives. They are written even if the
    // player then says no; the next press overwrites them.
    spendName_ = text("COST_ALCHEMY");
    spendGems_ = status_->usegem();
}

void CCBPopupAlchemyView::onOneKeyPressed(engine::Object*, unsigned) {
    if (!errMsg_.empty()) return ViewHelper::showZNToastText(errMsg_);
    if (!status_) return engine::log("CCBPopupAlchemyView::doAlchemy m_data == NULL");
    // Both buttons draw on the same daily count: with a limit of 10 and 10 runs done, neither goes
    // on.
    if (status_->todaytimes() >= getAlchemyMaxTimes()) return ViewHelper::showFadeToastText(text("ALCHEMY_INFO_5"));
    const std::string message =
        TextFormat::format(text("ALCHEMY_INFO_7"), {status_->grouptimes(), status_->groupgem(), status_->groupcoin()});
    askOrSend(kConfirmOneKey, GameFlag::instance()->skipAlchemyOneKeyConfirm(), message);
    spendName_ = text("COST_ALCHEMY_ONEKEY");
    spendGems_ = status_->groupgem();
}

void CCBPopupAlchemyView::askOrSend(int tag, bool skip, const std::string& message) {
    // When the player has turned the question off, the run is sent at once.
    if (skip) return send(tag);
    const std::string ok = text("OK"), cancel = text("CANCEL"), info = text("CONFIRM_INFO_1"),
                      box = text("CONFIRM_INFO_2");
    engine::Ref<CCBPopupConfirmView> dialog = CCBPopupConfirmView::createView(
        message.c_str(), ok.c_str(), cancel.c_str(), info.c_str(), box.c_str(), nullptr);
    if (!dialog) return;
    dialog->setDelegate(this);
    // The tag is all that confirmTouched has to tell which run was asked about.
    dialog->setTag(tag);
    addChild(dialog.get());
}

void CCBPopupAlchemyView::send(int tag) {
    if (tag == kConfirmSingle) doAlchemy();
    if (tag == kConfirmOneKey) doAlchemyOneKey();
}

void CCBPopupAlchemyView::confirmTouched(int code, CCBPopupConfirmView* view) {
    if (view == nullptr) return;
    // Holds the dialog so that it outlives its removal from the parent, whichever call drops the
    // other references.
    engine::Ref<CCBPopupConfirmView> dialog(view);
    GameSound::instance()->playSound(SOUND_BUTTON);
    const int tag = view->getTag();
    if (code == kConfirm) {
        send(tag);
    } else {
        engine::logDebug("CCBPopupAlchemyView::confirmTouched %d", code);
    }
    // The box counts whatever the answer: a cancel with it ticked stops the question too.
    if (tag == kConfirmSingle) GameFlag::instance()->set(GameFlag::SKIP_ALCHEMY, view->getSelect());
    if (tag == kConfirmOneKey) GameFlag::instance()->set(GameFlag::SKIP_ALCHEMY_ONE_KEY, view->getSelect());
    view->removeFromParent();
}

void CCBPopupAlchemyView::onBackPressed(engine::Object*, unsigned) {
    // A parent that can close views does so itself; with no parent of that kind, the view just
    // removes itself.
    if (auto* hud = dynamic_cast<CloseViewDelegate*>(getParent())) return hud->closeView(this);
    removeFromParent();
}

// --- replies -------------------------------------------------------------------------------------------------------

void CCBPopupAlchemyView::handleResponseAlchemyShow(const pb::PbAlchemyStatus& status) {
    ViewHelper::stopLoading();
    handleAlchemyData(status, pb::CmdTypeAlchemyShow);
}

void CCBPopupAlchemyView::handleResponseAlchemyDo(const pb::PbAlchemyStatus& status) {
    ViewHelper::stopLoading();
    handleAlchemyData(status, pb::CmdTypeAlchemyDo);
}

void CCBPopupAlchemyView::handleAlchemyData(const pb::PbAlchemyStatus& status, int command) {
    // The new status must be in place first: refreshUI reads it without a check, and
    // getAlchemyLevel works from it.
    status_ = status;
    earnedGold_ = AlchemyDataMgr::instance().getAlchemyCostCoins(status.expvalue());
    engine::logDebug("reponse. useGem=%d expValue=%d todayTimes=%d", status.usegem(), status.expvalue(),
                     status.todaytimes());
    if (command == pb::CmdTypeAlchemyDo) {
        host::AnalyticsItem::onPurchase(spendName_.c_str(), 1, spendGems_);
        // currentLevel_ still holds the level from the last refresh, so the comparison has to come
        // before refreshUI overwrites it.
        const bool levelUp = currentLevel_ < AlchemyDataMgr::instance().getAlchemyLevelByExp(status.expvalue());
        // A one-key run reports the coins named in the reply, a single run the gold just worked
        // out above.
        const int coins = oneKey_ ? status.rewardcoin() : earnedGold_;
        ViewHelper::showZNToastText(TextFormat::format(text("ALCHEMY_INFO_9"), {coins}));
        playFurnace(levelUp);
    }
    // Cleared only after the coin count and playFurnace have read it.
    oneKey_ = false;
    refreshUI();
}

void CCBPopupAlchemyView::playFurnace(bool levelUp) {
    engine::Animation* effect = effects_[oneKey_ ? 1 : 0].get();
    // Without this, the Hide of an earlier run could blank the effect that is starting now.
    animation->stopAllActions();
    animation->setVisible(true);
    engine::Ref<engine::FiniteTimeAction> burn = engine::Animate::create(effect);
    if (!levelUp) {
        animation->runAction(engine::Sequence::create({burn, engine::Hide::create()}));
        return;
    }
    engine::Ref<engine::FiniteTimeAction> rise = engine::Sequence::create(
        {engine::DelayTime::create(kLevelUpDelay), engine::Animate::create(effects_[2].get()), engine::Hide::create()});
    // Both play on the same sprite side by side. The level-up frames begin after kLevelUpDelay,
    // and their Hide ends the show, so burn has none of its own here.
    animation->runAction(engine::Spawn::create({burn, rise}));
}

// --- the display ---------------------------------------------------------------------------------------------------

int CCBPopupAlchemyView::getAlchemyLevel() const {
    const int value = status_ ? status_->expvalue() : 0;
    const int result = AlchemyDataMgr::instance().getAlchemyLevelByExp(value);
    engine::logDebug("getAlchemyLevel exp=%d level=%d", value, result);
    return result;
}

int CCBPopupAlchemyView::getLevelUpExp() const {
    const int value = status_ ? status_->expvalue() : 0;
    const int result = AlchemyDataMgr::instance().getAlchemyLevelUpExp(value);
    engine::logDebug("getLevelUpExp exp=%d next=%d", value, result);
    return result;
}

int CCBPopupAlchemyView::getAlchemyMaxTimes() const {
    const int vip = UserData::instance()->status().vipLevel;
    const VipPrivilege* row = VIPDataMgr::instance().getVipPrivilege(vip);
    // A VIP level with no row allows 0 runs, so both buttons then answer with the limit message.
    const int result = row ? row->alchemyUses() : 0;
    engine::logDebug("getAlchemyMaxTimes vip=%d max=%d", vip, result);
    return result;
}

void CCBPopupAlchemyView::refreshUI() {
    currentLevel_ = getAlchemyLevel();
    // On the first status there is no earlier level to compare with, so the bar fills once without
    // extra sweeps.
    if (firstStatus_) previousLevel_ = currentLevel_;
    level->setString(TextFormat::format("Lv%d", {currentLevel_}));
    const int next = getLevelUpExp();
    // One full sweep per level gained: from 3 to 5 gives 2. The old level must be replaced only
    // after this line.
    turns_ = firstStatus_ ? 0 : std::max(0, currentLevel_ - previousLevel_);
    previousLevel_ = currentLevel_;
    // At the top level there is no next level to measure against: the bar stands full.
    barTarget_ = next > 0 ? static_cast<float>(static_cast<int>(static_cast<float>(status_->expvalue()) /
                                                                static_cast<float>(next) * barWidth_))
                          : barWidth_;
    engine::logDebug("from = %d to = %d round = %d max = %d", static_cast<int>(getBarShown()),
                     static_cast<int>(barTarget_), turns_, static_cast<int>(barWidth_));
    firstStatus_ = false;
    barRunning_ = true;
    // The timer runs until stepBar reaches the target and unschedules it under the same key.
    schedule(kBarTimer, [this](float) { stepBar(); });
    rateOfProgress->setString(TextFormat::format("%d/%d", {status_->expvalue(), next}));

    // The text is built anew on every refresh, so the previous one has to go or the two would
    // overlap.
    desc->removeAllChildren();
    const int limit = getAlchemyMaxTimes();
    std::string pattern = text("ALCHEMY_INFO_8");
    // The localized pattern marks its values with %@, which becomes the %s that the formatter is
    // given strings for.
    std::replace(pattern.begin(), pattern.end(), '@', 's');
    // Shows the runs left, not those done: a limit of 10 with 3 done reads "7/10".
    const std::string left = TextFormat::format("%d/%d", {limit - status_->todaytimes(), limit});
    const std::string line = TextFormat::format(
        pattern, {green(std::to_string(status_->usegem())), green(std::to_string(earnedGold_)), green(left)});
    engine::Ref<ZNTextView> view = ZNTextView::create({0, 0, 0, 0}, line, desc->getContentSize().width,
                                                      ViewHelper::kFontName, kDescFontSize, kDescColor);
    if (!view) return;
    view->setAnchorPoint({0, 1});
    view->setPosition(0, kDescY);
    desc->addChild(view.get());
}

// The width of the visible part of the image is the bar's only record of progress, so a new
// refresh carries on from where the bar stands.
float CCBPopupAlchemyView::getBarShown() const { return bar->getTextureRect().size.width; }

void CCBPopupAlchemyView::stepBar() {
    engine::Texture* texture = bar->getTexture();
    if (texture == nullptr) return;
    const engine::Size image = texture->getContentSize();
    int step = static_cast<int>(image.width / kBarSteps);
    // The bar moves at double speed while full sweeps remain, then slows for the last stretch.
    if (turns_ > 0) step *= 2;
    const float before = getBarShown();
    const float width = before + static_cast<float>(step);
    bar->setTextureRect({0, 0, width, image.height});
    if (before > 0) barlight->setPositionX(barlight->getPositionX() + static_cast<float>(step));
    // Converts the target from the bar's width to the image's own: an image 400 wide, a bar of 200
    // and a target of 50 give 100.
    const float end = image.width * barTarget_ / barWidth_;
    // The target counts only when no sweeps are left. A bar already past it is set back to it on
    // this step.
    if (width >= end && turns_ == 0) {
        bar->setTextureRect({0, 0, end, image.height});
        // The light is placed from the bar's left edge here, so its final position does not depend
        // on the steps added up before.
        barlight->setPositionX(bar->getPositionX() + end);
        unschedule(kBarTimer);
        barRunning_ = false;
        return;
    }
    // At the right edge one sweep is used up and the bar starts again from empty. With 2 turns it
    // runs full twice and stops at the target on the third pass.
    if (width >= image.width) {
        --turns_;
        bar->setTextureRect({0, 0, 0, image.height});
        barlight->setPositionX(barlight->getPositionX() - width);
    }
}
