/*
 * Shows one worn piece at its present level beside the same piece one level higher, and sends the
 * requests to raise the level or clear the cool-down. refreshItemView stores the piece and redraws
 * the page from it, with canUpdateEquip deciding which numbers, texts and button states appear.
 * The character number must be set before that, since the character's level is one of the limits.
 * The lock, the cool-down text and the choice between the two buttons are redone in update,
 * independently of the piece. While the tutorial runs, a refresh may also move it on by one step.
 */
#include "ccb/equip/CCBUpdateEquip.h"

#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/item/Item.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kLockedRed{255, 21, 21};
// Used both to test the lock and to fetch the unlock hint, so the two speak of the same site.
constexpr int kEquipmentSite = 6;
// Worn pieces carry slot numbers counted from here, while the level-up request takes the position
// without the base: slot 1003 is sent as 3.
constexpr int kEquipSlotBase = 1000;
constexpr const char* kSuccessTimeline = "updateAni";

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

std::string number(int value) { return TextFormat::format("%d", {value}); }

// The step a shown piece leads the tutorial on to, by the running step and whether the piece can take a level.
struct GuideTurn {
    // Compared with mGuideStep; a running step that has no row here leaves the tutorial where it
    // is.
    int step;
    int ifLevellable;
    int otherwise;
};
// At GUIDE_STEP_EQUIP_ENHANCE, for example, a piece that can take a level leads to
// GUIDE_STEP_ENHANCE_BUTTON, and one that cannot leads to GUIDE_STEP_EQUIP_CLOSE. Rows with the
// same step twice move on whatever the piece allows.
constexpr GuideTurn kGuideTurns[] = {
    {GUIDE_STEP_EQUIP_ENHANCE, GUIDE_STEP_ENHANCE_BUTTON, GUIDE_STEP_EQUIP_CLOSE},
    {GUIDE_STEP_ENHANCE_BUTTON, GUIDE_STEP_ENHANCE_AGAIN, GUIDE_STEP_ENHANCE_AGAIN},
    {GUIDE_STEP_ENHANCE_AGAIN, GUIDE_STEP_ENHANCE_THIRD, GUIDE_STEP_EQUIP_CLOSE},
    {GUIDE_STEP_ENHANCE_THIRD, GUIDE_STEP_EQUIP_CLOSE, GUIDE_STEP_EQUIP_CLOSE},
    {GUIDE_STEP_ENHANCE_MARKER, GUIDE_STEP_ENHANCE_AFTER_REFINE, GUIDE_STEP_EQUIP_CLOSE},
    {GUIDE_STEP_ENHANCE_AFTER_REFINE, GUIDE_STEP_EQUIP_CLOSE_AFTER_REFINE, GUIDE_STEP_EQUIP_CLOSE_AFTER_REFINE},
};

}  // namespace

// The names are plain strings that the compiler cannot check against the screen layout, so a
// member or handler renamed on one side must be renamed on the other too.
void CCBUpdateEquip::bind(engine::ScreenBindings& b) {
    b.member("cdTimeLabel", cdTimeLabel);
    b.member("coinLabel", coinLabel);
    b.member("itemIconSpr", itemIconSpr);
    b.member("itemNameLabel", itemNameLabel);
    b.member("label1_1", label1_1);
    b.member("label1_2", label1_2);
    b.member("label1_3", label1_3);
    b.member("label2_1", label2_1);
    b.member("label2_2", label2_2);
    b.member("label2_3", label2_3);
    b.member("label3_1", label3_1);
    b.member("label3_2", label3_2);
    b.member("label3_3", label3_3);
    b.member("maxLevelLabel", maxLevelLabel);
    b.member("moneyLabel", moneyLabel);
    b.member("updateButton", updateButton);
    b.member("clearCdButton", clearCdButton);
    b.member("useMoneyLabel", useMoneyLabel);
    b.member("successAni", successAni);
    b.handler("levelUpItem", &CCBUpdateEquip::levelUpItem);
    b.handler("loadRefreshUseMoney", &CCBUpdateEquip::loadRefreshUseMoney);
}

// The title is set once here; later refreshes change only whether the button is enabled or
// visible.
void CCBUpdateEquip::onLoadCompleted() { ViewHelper::setNormalButtonTitle(updateButton, text("UPDATE_ITEM_INFO_19")); }

// Rows and columns count from 1, as in the label names, so (2, 3) is label2_3. Anything outside 1
// to 3 gives null, which the loops in this class avoid by keeping to that range.
engine::Label* CCBUpdateEquip::getLabel(int row, int column) const {
    engine::Label* const labels[3][3] = {
        {label1_1, label1_2, label1_3}, {label2_1, label2_2, label2_3}, {label3_1, label3_2, label3_3}};
    if (row < 1 || row > 3 || column < 1 || column > 3) return nullptr;
    return labels[row - 1][column - 1];
}

// Both limits are strict. With a character at level 10 and mLevelEnd 20, a piece at level 9 passes
// and one at level 10 does not. A null piece, an unknown character or a piece without a value row
// answers false, so callers may pass item_ unchecked.
bool CCBUpdateEquip::canUpdateEquip(const Item* item) const {
    if (!item) return false;
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    if (!info) {
        engine::log("canUpdateEquip: info is nil! job = %d", job_);
        return false;
    }
    if (!item->value) return false;
    if (item->value->level >= info->level) return false;
    return item->value->level < item->value->mLevelEnd;
}

// --- the piece -------------------------------------------------------------------------------------------------

void CCBUpdateEquip::refreshItemView(Item* item) {
    item_ = item;
    if (!item_) {
        cleanView();
    } else {
        addItemIcon();
        addUpdatedItemInfo();
    }
    // These run for a null piece as well: canUpdateEquip then answers false, which hides the cost
    // and shows the text for an empty page. refreshMoneyLabel has to follow cleanView, which
    // blanks the coin and gem labels.
    addUseMoneyLabel();
    addTextLabel();
    refreshMoneyLabel();
    updateButton->setEnabled(canUpdateEquip(item_));
    continueGuide();
}

// Blanks the texts but leaves the labels' visibility alone; the methods that fill them set it
// again.
void CCBUpdateEquip::cleanView() {
    itemIconSpr->removeAllChildren();
    itemNameLabel->setString("");
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column) getLabel(row, column)->setString("");
    maxLevelLabel->setString("");
    useMoneyLabel->setString("");
    coinLabel->setString("");
    moneyLabel->setString("");
    cdTimeLabel->setString("");
}

void CCBUpdateEquip::addItemIcon() {
    // Frame, icon and stars are added as children on each refresh, so the previous ones must go
    // first or they would pile up.
    itemIconSpr->removeAllChildren();
    const engine::Size size = itemIconSpr->getContentSize();
    const engine::Point centre{size.width / 2, size.height / 2};
    const std::string frame = item_->getBagIconBgFile(false);
    if (!frame.empty()) ViewHelper::addImageToCenter(itemIconSpr, frame, centre);
    if (engine::Sprite* icon = ViewHelper::addImageToUsingRandomReader(itemIconSpr, item_->getBagIconFile(), centre))
        icon->setAnchorPoint({0.5f, 0.5f});
    ViewHelper::addItemStarView(item_->extraValue, itemIconSpr);
    itemNameLabel->setString(item_->name);
}

void CCBUpdateEquip::addUpdatedItemInfo() {
    if (!item_->value) return;
    const bool levellable = canUpdateEquip(item_);
    // A temporary copy of the piece one level up, held only for this call, from which the level
    // and attribute gains are read. It stays null when no level can be taken, and the rows then
    // show present values only.
    engine::Ref<Item> next = levellable ? Item::createItem(item_->itemId, item_->value->level + 1) : nullptr;
    label1_1->setString(text("UPDATE_ITEM_INFO_12"));
    label1_2->setString(number(item_->value->level));
    const bool nextShown = next && next->value;
    label1_3->setVisible(nextShown);
    if (nextShown) label1_3->setString(number(next->value->level));
    // Every row shows afresh; one left unused is hidden, so that it never keeps the numbers of the piece before.
    const bool first = addItemProperty(1, next.get(), 2);
    if (first) {
        addItemProperty(2, next.get(), 3);
    } else {
        addItemProperty(2, next.get(), 2);
        showRow(3, false);
    }
}

// Fills an attribute row; answers whether it is shown.
bool CCBUpdateEquip::addItemProperty(int attribute, const Item* next, int row) {
    const bool levellable = canUpdateEquip(item_);
    // The value -1 stands for having no next piece, which keeps it apart from a real 0. A row is
    // dropped when the next value is 0 or equals the present one. Going from 120 to 135 shows
    // "120" and "+15"; with no next piece, 120 is shown without an increase.
    const int current = item_->getItemTypeValue(attribute);
    const int after = next ? next->getItemTypeValue(attribute) : -1;
    bool shown = true;
    if (after == 0)
        shown = false;
    else if (current == 0)
        shown = levellable;
    else if (after == current)
        shown = false;
    // Must come before the increase label is handled: it shows or hides all three columns
    // together, and the third is then narrowed to the case where there is a gain to show.
    showRow(row, shown);
    if (!shown) return false;
    getLabel(row, 1)->setString(item_->getItemType(attribute));
    getLabel(row, 2)->setString(number(current));
    engine::Label* increase = getLabel(row, 3);
    const bool rises = after != -1 && levellable;
    increase->setVisible(rises);
    if (rises) increase->setString(TextFormat::format("+%d", {after - current}));
    return true;
}

void CCBUpdateEquip::showRow(int row, bool shown) {
    for (int column = 1; column <= 3; ++column) getLabel(row, column)->setVisible(shown);
}

void CCBUpdateEquip::addUseMoneyLabel() {
    if (!canUpdateEquip(item_)) {
        useMoneyLabel->setVisible(false);
        return;
    }
    if (!item_->value) return;
    useMoneyLabel->setVisible(true);
    useMoneyLabel->setString(number(item_->value->price));
}

// Fills the place of the missing cost: the text appears exactly when canUpdateEquip refuses, with
// a different wording for no piece than for a piece that cannot go higher.
void CCBUpdateEquip::addTextLabel() {
    if (canUpdateEquip(item_)) {
        maxLevelLabel->setVisible(false);
        return;
    }
    maxLevelLabel->setVisible(true);
    maxLevelLabel->setString(text(item_ ? "UPDATE_ITEM_INFO_6" : "UPDATE_ITEM_INFO_23"));
}

void CCBUpdateEquip::refreshMoneyLabel() {
    coinLabel->setString(GameCommon::getNumText(UserData::instance()->status().coin));
    moneyLabel->setString(GameCommon::getNumText(UserData::instance()->getGem()));
}

void CCBUpdateEquip::continueGuide() {
    GuideMgr& guide = GuideMgr::instance();
    const bool levellable = canUpdateEquip(item_);
    for (const GuideTurn& turn : kGuideTurns) {
        if (turn.step != guide.mGuideStep) continue;
        guide.startGuide(levellable ? turn.ifLevellable : turn.otherwise, {0, 0});
        // Stops at the first match. The target of one row is often the step of a later one, so
        // going on could run through several steps in a single refresh once mGuideStep has moved.
        return;
    }
}

void CCBUpdateEquip::setUpdateButtonEnabled(bool enabled) { updateButton->setEnabled(enabled); }

// The sprite is made visible even when the page has no timeline player; only the animation is then
// left out.
void CCBUpdateEquip::playUpdateAni() {
    successAni->setVisible(true);
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) player->runTimeline(kSuccessTimeline);
}

// --- the buttons -----------------------------------------------------------------------------------------------

void CCBUpdateEquip::levelUpItem(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // With the tutorial running, a tap counts only at the three steps named here; at other steps
    // it does nothing beyond the sound.
    const int step = GuideMgr::instance().mGuideStep;
    if (step != GUIDE_STEP_NONE && step != GUIDE_STEP_ENHANCE_BUTTON && step != GUIDE_STEP_ENHANCE_THIRD &&
        step != GUIDE_STEP_ENHANCE_AFTER_REFINE)
        return;
    // Checked again at the tap, since the character or the coins may have changed after the last
    // refresh. A refused tap also disables the button, which stays so until refreshItemView or
    // setUpdateButtonEnabled turns it on. A price equal to the coins held is accepted.
    if (!canUpdateEquip(item_)) {
        updateButton->setEnabled(false);
        ViewHelper::showToastText(text("UPDATE_ITEM_INFO_15"));
        return;
    }
    if (item_->value && item_->value->price > UserData::instance()->status().coin) {
        updateButton->setEnabled(false);
        ViewHelper::showToastText(TextFormat::format(text("UPDATE_ITEM_INFO_16"), {item_->value->price}));
        return;
    }
    ViewHelper::startLoading();
    Network::instance()->levelUpItem(item_->itemId, job_, item_->slot - kEquipSlotBase);
}

void CCBUpdateEquip::loadRefreshUseMoney(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    ViewHelper::startLoading();
    // The flag chooses between clearing the cool-down at once and first asking what it costs.
    // Loading starts in both cases and is not ended by this page.
    if (GameFlag::instance()->skipEquipCdClearConfirm())
        Network::instance()->refreshUse(REFRESH_EQUIPMENT);
    else
        Network::instance()->loadRefreshUseMoney(REFRESH_EQUIPMENT);
}

// --- every frame -----------------------------------------------------------------------------------------------

void CCBUpdateEquip::update(float) {
    // While the site is locked the cool-down is not drawn, because the same label carries the lock
    // hint. Once it is unlocked, refreshCdLabel sets the label and the buttons anew on the next
    // tick.
    if (!checkFunctionAvalable()) return;
    refreshCdLabel();
}

// False, with the lock hint shown, while the town's equipment site is locked.
bool CCBUpdateEquip::checkFunctionAvalable() {
    if (Village::instance()->isUnlocked(kEquipmentSite)) return true;
    cdTimeLabel->setVisible(true);
    cdTimeLabel->setColor(engine::colors::white);
    cdTimeLabel->setString(TextFormat::format(text("UNLOCK_TYPE_8"), {text("VILLAGE_INFO_36")}) +
                           UnlockReqMgr::instance().getUnlockHint(SYSTEM_TYPE_TOWN_BUTTON, kEquipmentSite));
    updateButton->setVisible(true);
    clearCdButton->setVisible(false);
    return false;
}

void CCBUpdateEquip::refreshCdLabel() {
    refreshButtonStatu();
    const auto& status = UserData::instance()->status();
    if (status.updateEquCd <= 0) {
        cdTimeLabel->setVisible(false);
        return;
    }
    cdTimeLabel->setVisible(true);
    cdTimeLabel->setString(
        TextFormat::format(text("UPDATE_ITEM_INFO_17"), {GameCommon::getTimeTextWithoutSuffix(status.updateEquCd)}));
    // The time left and the permission are separate values: the cool-down can still be counting in
    // white while another level-up is allowed, and turns red when it blocks.
    cdTimeLabel->setColor(status.updateEquAllow ? engine::colors::white : kLockedRed);
}

// The two buttons exclude each other, so a tap either levels the piece up or deals with the
// cool-down.
void CCBUpdateEquip::refreshButtonStatu() {
    const bool allowed = UserData::instance()->status().updateEquAllow;
    updateButton->setVisible(allowed);
    clearCdButton->setVisible(!allowed);
}
