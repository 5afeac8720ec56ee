/*
 * Moves gems between the stock buttons and the chosen slot and shows the success rate that
 * results. initWithArray keeps references to the caller's gem objects, so addItem and reduceItem
 * change the page's own counts as they go, and closing has nothing to commit or roll back. Both
 * handlers change the counts first, then rewrite the labels, start a flying icon and redraw the
 * percentage. The flights are decoration: no count waits for one to land. On a touch outside the
 * buttons the refining page redraws its gem button before the popup leaves the screen.
 */
#include "ccb/equip/CCBPopupUseGem.h"

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/equip/CCBRefiningEquip.h"
#include "core/Log.h"
#include "player/item/EquipUpgradeData.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr float kCaptionSize = 24, kCaptionStroke = 1;
constexpr float kCountSize = 22, kCountStroke = 2;
// The label is anchored at {1, 0}, so this is its lower right corner: a longer number grows to the
// left and its right edge stays at 90.
constexpr engine::Point kCountAt{90, 10};
// Where a gem flies for a stock button the screen lacks.
constexpr engine::Point kNoButton{533, 320};

const char* text(const char* key) { return Language::instance()->getText(key, ""); }

std::string iconFile(int iconId) { return TextFormat::format("i_%d@2x.png", {iconId}); }

}  // namespace

CCBPopupUseGem::CCBPopupUseGem() = default;
CCBPopupUseGem::~CCBPopupUseGem() = default;

// button1 and button2 are the stock, button3 is the chosen slot. addItem tells the stock buttons
// apart by their tags 1 and 2, so the screen's tags have to agree with this numbering.
void CCBPopupUseGem::bind(engine::ScreenBindings& b) {
    b.member("button1", button1);
    b.member("button2", button2);
    b.member("button3", button3);
    b.member("pecentLabel", pecentLabel);
    b.member("label", label);
    b.handler("addItem", &CCBPopupUseGem::addItem);
    b.handler("reduceItem", &CCBPopupUseGem::reduceItem);
}

void CCBPopupUseGem::onLoadCompleted() {
    ViewHelper::setLabelProperty(label, text("USE_ITEM_INFO_3"), engine::colors::white, kBlack, kCaptionSize,
                                 kCaptionStroke);
}

engine::Button* CCBPopupUseGem::getButton(int n) const {
    if (n == 1) return button1;
    if (n == 2) return button2;
    return n == 3 ? button3 : nullptr;
}

void CCBPopupUseGem::setOwner(CCBRefiningEquip* owner) { owner_ = owner; }

// Needs the buttons to be bound already. baseRate is the option's rate without gems, because
// rate() adds the chosen ones itself.
void CCBPopupUseGem::initWithArray(const Gems& gems, UseItemData* chosen, int baseRate) {
    if (gems.empty() || !chosen) return;
    gems_ = gems;
    chosen_ = chosen;
    baseRate_ = baseRate;
    engine::logDebug("CCBPopupUseGem::initWithArray count = %d", static_cast<int>(gems_.size()));
    addViewToButton(button1, *gems_[0]);
    if (gems_.size() >= 2) {
        addViewToButton(button2, *gems_[1]);
    } else {
        button2->setEnabled(false);
    }
    // The chosen gem outlives the popup, so a second opening can start with a filled slot.
    addViewToButton(button3, *chosen_);
    refreshPercentLabel();
}

// Adds the icon and the count under fixed tags but clears nothing first, so a button that is
// already dressed must lose both children before this runs again, as in changeGem.
void CCBPopupUseGem::addViewToButton(engine::Button* button, const UseItemData& gem) {
    if (gem.itemId == kNoGem) return;
    const engine::Size size = button->getContentSize();
    if (engine::Sprite* icon =
            ViewHelper::addImageToUsingRandomReader(button, iconFile(gem.iconId), {size.width / 2, size.height / 2})) {
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setTag(kIconTag);
    }
    engine::Ref<engine::Label> count =
        engine::Label::create(TextFormat::format("%d", {gem.count}), GameCommon::kDefaultFont, kCountSize);
    if (!count) return;
    count->setAnchorPoint({1, 0});
    count->setPosition(kCountAt);
    count->enableStroke(kBlack, kCountStroke);
    button->addChild(count.get(), 0, kCountTag);
}

void CCBPopupUseGem::writeCount(engine::Button* button, int count) {
    if (auto* value = button ? button->getChildByTag<engine::Label>(kCountTag) : nullptr)
        value->setString(TextFormat::format("%d", {count}));
}

// With a base of 40 and three gems of 15 percent each this gives 40 + 15 * 3 = 85. The sum is not
// capped, so it can exceed 100.
int CCBPopupUseGem::rate() const {
    if (!chosen_) return baseRate_;
    return baseRate_ + chosen_->percent * chosen_->count;
}

void CCBPopupUseGem::refreshPercentLabel() {
    ViewHelper::setLabelProperty(pecentLabel, TextFormat::format(text("USE_ITEM_INFO_7"), {rate()}).c_str(),
                                 engine::colors::white, kBlack, kCaptionSize, kCaptionStroke);
}

// The result counts from 1 to match getButton and the stock tags, so gems_ is indexed with the
// result minus one.
int CCBPopupUseGem::positionOf(int itemId) const {
    for (std::size_t i = 0; i < gems_.size() && i < 2; ++i)
        if (gems_[i]->itemId == itemId) return static_cast<int>(i) + 1;
    return 0;
}

// Adding the parent's position turns the button's place into the coordinates in which fly puts its
// icons; this accounts for one level of nesting.
engine::Point CCBPopupUseGem::getButtonPos(int n) const {
    const engine::Button* button = getButton(n);
    if (!button || !button->getParent()) return kNoButton;
    return button->getParent()->getPosition() + button->getPosition();
}

void CCBPopupUseGem::fly(int iconId, const engine::Point& from, const engine::Point& to, float delay) {
    engine::Ref<engine::Sprite> icon = ViewHelper::createSpriteWithFileUsingRandomReader(iconFile(iconId));
    if (!icon) return;
    icon->setPosition(from);
    icon->setVisible(false);
    addChild(icon.get());
    ++flying_;
    // The action holds the popup weakly, so a callback that runs late cannot touch a popup already
    // gone. The callback stands before RemoveSelf so that the flight is counted off while the
    // icon's sequence is still running.
    engine::Weak<CCBPopupUseGem> self(this);
    icon->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                              engine::Spawn::create({engine::MoveTo::create(kFlySeconds, to),
                                                                     engine::ScaleTo::create(kFlySeconds, kFlyScale)}),
                                              engine::CallFunc::create([self] {
                                                  if (self) --self->flying_;
                                              }),
                                              engine::RemoveSelf::create()}));
}

// Empties the slot back into its stock and dresses it for the new kind with a count of 0. The
// caller must add a gem straight afterwards, or the slot would name a kind it holds none of.
void CCBPopupUseGem::changeGem(UseItemData& kind) {
    if (chosen_->itemId != kNoGem) {
        if (const int at = positionOf(chosen_->itemId)) {
            UseItemData& old = *gems_[at - 1];
            old.count += chosen_->count;
            writeCount(getButton(at), old.count);
            // One icon per returned gem, started 0.1 seconds apart: three gems leave after 0, 0.1
            // and 0.2 seconds. The stock count has already been raised by the full number.
            for (int i = 0; i < chosen_->count; ++i)
                fly(old.iconId, getButtonPos(3), getButtonPos(at), kReturnStep * static_cast<float>(i));
        }
    }
    chosen_->itemId = kind.itemId;
    chosen_->iconId = kind.iconId;
    chosen_->percent = kind.percent;
    chosen_->count = 0;
    button3->removeChildByTag(kIconTag);
    button3->removeChildByTag(kCountTag);
    addViewToButton(button3, *chosen_);
    refreshPercentLabel();
}

void CCBPopupUseGem::addItem(engine::Object* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (gems_.empty() || !chosen_ || !button) return;
    const int tag = button->getTag();
    if (tag < 1 || tag > static_cast<int>(gems_.size()) || tag > 2) return;
    UseItemData& kind = *gems_[tag - 1];
    engine::logDebug("CCBPopupUseGem::addItem index = %d, count = %d", tag, kind.count);
    if (kind.count <= 0) return ViewHelper::showToastText(text("USE_ITEM_INFO_4"));
    // Tested before changeGem, so that a refused tap does not empty the slot of the other kind.
    if (baseRate_ >= kFullRate) return ViewHelper::showToastText(text("USE_ITEM_INFO_6"));
    if (chosen_->itemId != kind.itemId) {
        changeGem(kind);
    } else if (chosen_->count >= kMaxGems) {
        return ViewHelper::showToastText(text("USE_ITEM_INFO_5"));
    }
    // Compares the rate before this gem. With a base of 60 and gems of 15, the third is accepted
    // at 90 and brings 105; the fourth is refused. Just after a switch the count is 0 and the base
    // is below 100, so the new kind gets its first gem.
    if (baseRate_ + kind.percent * chosen_->count >= kFullRate)
        return ViewHelper::showToastText(text("USE_ITEM_INFO_6"));
    --kind.count;
    ++chosen_->count;
    writeCount(getButton(tag), kind.count);
    writeCount(button3, chosen_->count);
    fly(kind.iconId, getButtonPos(tag), getButtonPos(3), 0);
    refreshPercentLabel();
}

void CCBPopupUseGem::reduceItem(engine::Object*, unsigned) {
    if (gems_.empty() || !chosen_ || chosen_->itemId == kNoGem) return;
    const int at = positionOf(chosen_->itemId);
    if (!at) {
        engine::log("reduceItem： error 找不到宝石itemID = %d", chosen_->itemId);
        return;
    }
    UseItemData& kind = *gems_[at - 1];
    ++kind.count;
    --chosen_->count;
    writeCount(getButton(at), kind.count);
    fly(kind.iconId, getButtonPos(3), getButtonPos(at), 0);
    // The last gem has left, so the slot is marked empty and stripped. percent may keep its old
    // value, since rate() multiplies it by a count of 0.
    if (chosen_->count <= 0) {
        chosen_->itemId = kNoGem;
        chosen_->iconId = 0;
        chosen_->count = 0;
        button3->removeChildByTag(kIconTag);
        button3->removeChildByTag(kCountTag);
    } else {
        writeCount(button3, chosen_->count);
    }
    refreshPercentLabel();
}

bool CCBPopupUseGem::onTouchBegan(engine::Touch* touch) {
    CCBBasePopup::onTouchBegan(touch);
    engine::logDebug("CCBPopupUseGem 11 : onTouchBegan");
    if (CCBRefiningEquip* owner = owner_.get()) {
        engine::logDebug("CCBPopupUseGem 22 : onTouchBegan");
        owner->closeUseItemView();
    }
    engine::logDebug("CCBPopupUseGem 33 : onTouchBegan");
    // Comes last: the parent may hold the last reference to the popup, so no member is used after
    // it.
    removeFromParent();
    return true;
}
