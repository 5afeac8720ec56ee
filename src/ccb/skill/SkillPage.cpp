/*
 * Builds the paged icon list and the row of equip slots, and moves icons between them with short
 * flights. A derived page fills the list by calling beginList, addListEntry for each skill, then
 * endList, which sets the page count, dots and arrows. The list and slot vectors hold references
 * to the icons, while each icon sits in a scroll item that is the node actually placed and moved.
 * Positions pass through world space, because list, slots and page have different coordinate
 * systems. Flight callbacks hold the page weakly and finish the bookkeeping on landing.
 */
#include "ccb/skill/SkillPage.h"

#include <algorithm>
#include <cmath>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "ccb/skill/CCBDragSkill.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "core/Log.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/scroll/PageControls.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/SMPageControl.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr float kSlotSquare = 150;
constexpr int kNameTextSize = 2;

// The view gets a transparent one-page container at once, so getContainer() has a node to work
// with before anything is filled in. The slot view keeps this container; the list's is replaced in
// endList.
engine::Ref<PageScrollView> makePageView(engine::Node* area, bool dragLock) {
    engine::Ref<PageScrollView> view = PageScrollView::create();
    view->setViewSize(area->getContentSize());
    view->setDirection(engine::ScrollDirection::Horizontal);
    view->setDelayToCheckLongClick(SkillPage::kLongClickDelay);
    view->setDragLock(dragLock);
    view->setPosition(0, 0);
    engine::Ref<engine::LayerColor> empty =
        engine::LayerColor::create({0, 0, 0, 0}, area->getContentSize().width, area->getContentSize().height);
    view->setContainer(empty.get(), 1);
    area->addChild(view.get());
    return view;
}

}  // namespace

// Defined here, where the classes held through Ref are complete; the header only forward declares
// them.
SkillPage::SkillPage() = default;
SkillPage::~SkillPage() = default;

void SkillPage::setCurDragSkillView(CCBDragSkill* icon) { curIcon_ = icon; }

void SkillPage::bind(engine::ScreenBindings& b) {
    b.member("scrollViewLayer", scrollViewLayer);
    b.member("dragLayer", dragLayer);
    b.member("updateButton", updateButton);
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("label3", label3);
    b.member("label4", label4);
    b.member("nextAni", nextAni);
    b.member("beforeAni", beforeAni);
    // The pointer names the pure virtual method, so a press runs the derived page's override.
    b.handler("upgradeSkill", &SkillPage::upgradeSkill);
}

// Needs the bound nodes: both page views take their size from the layers. Only the list gets a
// delegate, since the slot view is locked against dragging and has no pages to turn.
void SkillPage::onLoadCompleted() {
    updateButton->setVisible(false);
    ViewHelper::setControlButtonTitle(updateButton, Language::instance()->getText("TEAM_SKILL_VIEW_03", ""),
                                      ViewHelper::kTitleColor, ViewHelper::kTitleStroke,
                                      ViewHelper::kNormalTitleFontSize, ViewHelper::kTitleStrokeWidth);
    listView_ = makePageView(scrollViewLayer, false);
    listView_->setDelegate(this);
    slotView_ = makePageView(dragLayer, true);
    nextAni->setVisible(false);
    beforeAni->setVisible(false);
}

// Labels count from 1; any other number gives null, so callers must check a computed index.
engine::Label* SkillPage::getLabel(int n) const {
    switch (n) {
        case 1:
            return label1;
        case 2:
            return label2;
        case 3:
            return label3;
        case 4:
            return label4;
        default:
            return nullptr;
    }
}

// Relies on the tag makeItem gives the icon. A null item, or one without such a child, gives null.
CCBDragSkill* SkillPage::iconOf(ScrollItem* item) {
    return item ? dynamic_cast<CCBDragSkill*>(item->getChildByTag(CCBDragSkill::kItemTag)) : nullptr;
}

CCBDragSkill* SkillPage::findListIcon(int skillId) const {
    for (const engine::Ref<CCBDragSkill>& icon : listIcons_)
        if (icon->skillId == skillId) return icon.get();
    return nullptr;
}

CCBDragSkill* SkillPage::findSlotIcon(int place) const {
    for (const engine::Ref<CCBDragSkill>& icon : slotIcons_)
        if (icon->place == place) return icon.get();
    return nullptr;
}

// The item takes the icon's size and centre anchor, so a position given to the item is the icon's
// middle. This page becomes its delegate and receives the taps.
engine::Ref<ScrollItem> SkillPage::makeItem(CCBDragSkill* icon) {
    engine::Ref<ScrollItem> item = ScrollItem::create();
    item->setDelegate(this);
    item->setClickMode(ScrollItem::ClickMode::ClickOnly);
    const engine::Size size = icon->getContentSize();
    item->setContentSize(size);
    item->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(0, 0);
    item->addChild(icon, 0, CCBDragSkill::kItemTag);
    return item;
}

// A missing marker counts as the zero point of the marker's parent.
engine::Point SkillPage::slotPosition(int place) {
    engine::Node* markers = slotMarkers();
    engine::Node* marker = markers->getChildByTag(place);
    const engine::Point world = markers->convertToWorldSpace(marker ? marker->getPosition() : engine::Point{0, 0});
    // The marker's position is in its parent's space, so it goes to world space first and then
    // into the slot container, where the items are placed.
    return slotView_->getContainer()->convertToNodeSpace(world);
}

void SkillPage::clearSlotIcons() {
    // Removes the scroll item around each icon, not just the icon, which also takes away one still
    // in flight. The vector is cleared last because its references are being walked.
    for (const engine::Ref<CCBDragSkill>& icon : slotIcons_)
        if (engine::Node* item = icon->getParent()) item->removeFromParent();
    slotIcons_.clear();
}

// Places an icon in its slot without a flight and leaves changed_ alone, as suits showing slots
// that are already filled. Returns null when the view can't be created; otherwise slotIcons_ holds
// the icon.
CCBDragSkill* SkillPage::addSlotIcon(int place, int id, int level, bool support) {
    engine::Ref<CCBDragSkill> icon = CCBDragSkill::createView();
    if (!icon) return nullptr;
    icon->initWithCenter(id, level, true, true, place, support);
    engine::Ref<ScrollItem> item = makeItem(icon.get());
    item->setName("skillSlot" + std::to_string(place - CCBDragSkill::kPlaceList));
    item->setPosition(slotPosition(place));
    slotView_->getContainer()->addChild(item.get());
    slotIcons_.push_back(icon);
    return icon.get();
}

engine::Ref<engine::LayerColor> SkillPage::beginList() {
    // Only the references are dropped here; the old container stays in the list view until endList
    // replaces it.
    listIcons_.clear();
    listX_ = kListStartX;
    return engine::LayerColor::create(kListShade, 0, listView_->getViewSize().height);
}

CCBDragSkill* SkillPage::addListEntry(engine::LayerColor* list, int id, int level, bool equipped, bool support,
                                      const std::string* name) {
    engine::Ref<CCBDragSkill> icon = CCBDragSkill::createView();
    // Returning before listX_ moves means a failed icon leaves no gap in the row.
    if (!icon) return nullptr;
    // Level -1 marks a skill that is not learned: the icon is told so here, and its name is drawn
    // in white below.
    icon->initWithCenter(id, level, level != -1, equipped, CCBDragSkill::kPlaceList, support);
    engine::Ref<ScrollItem> item = makeItem(icon.get());
    item->setName("skillIcon" + std::to_string(id));
    item->setPosition(listX_, kIconY);
    list->addChild(item.get());
    listIcons_.push_back(icon);
    if (name) {
        const std::string bar = GameCommon::getCcbResroucePath("skill", "skill_bar.png");
        if (engine::Ref<engine::Sprite> barSprite = ViewHelper::createSpriteWithFile(bar)) {
            barSprite->setAnchorPoint({0.5f, 0.5f});
            barSprite->setPosition(listX_, kBarY);
            list->addChild(barSprite.get());
            const engine::Size barSize = barSprite->getContentSize();
            // With a bar 120 wide, a team skill's name gets 170 and a support skill's 120.
            const engine::Size nameSize{barSize.width + (support ? 0 : kTeamNameOverhang), barSize.height};
            engine::Ref<engine::Label> label = ViewHelper::createLabelTTF(*name, kNameTextSize, nameSize);
            label->setColor(level == -1 ? engine::colors::white : ViewHelper::kTitleColor);
            label->setPosition(barSize.width / 2, barSize.height / 2);
            // The label is a child of the bar, hence the position in the bar's own space. Its tag
            // is the id plus the offset: skill 12 gives 100012.
            barSprite->addChild(label.get(), 0, id + kNameTagOffset);
        }
    }
    // The next icon's centre lies one icon width plus the gap further on: with icons 100 wide, 76
    // is followed by 196.
    listX_ += icon->getContentSize().width + kIconGap;
    return icon.get();
}

void SkillPage::endList(engine::LayerColor* list) {
    // Read before the container is replaced, so that refilling the list can return to the page
    // being viewed.
    const int keptPage = listView_->getCurPage();
    const float width = listView_->getViewSize().width;
    int pages = static_cast<int>(listX_ / width);
    // A remainder of up to 100 does not earn a page. With a view 600 wide, a row ending at 1290
    // leaves 90 and makes two pages; one ending at 1310 leaves 110 and makes three.
    if (listX_ - static_cast<float>(pages) * width > kExtraPageRest) ++pages;
    pages = std::max(pages, 1);
    pageCount_ = pages;
    list->setContentSize({listX_, listView_->getViewSize().height});
    listView_->setContainer(list, pages);
    if (dots_) dots_->removeFromParent();
    // Centres the dots under the view's width: three pages take 60, so they start 30 left of the
    // middle.
    const engine::Point at{listView_->getPositionX() + width / 2 - static_cast<float>(pages) * kDotStep / 2,
                           listView_->getPositionY()};
    dots_ = PageControls::addMyPageControl(scrollViewLayer, at, {static_cast<float>(pages) * kDotStep, kDotStep},
                                           listView_.get(), pages);
    // The dots are detached from the list view; scrollViewChangePage sets their page instead.
    if (dots_) dots_->setPageScrollView(nullptr);
    listView_->setDelegate(this);
    // The list may have become shorter, so the old page is capped at the last one: page 3 becomes
    // 1 when two pages remain.
    listView_->setCurPage(std::min(keptPage, pages - 1));
    // A single page needs its arrows hidden here, because scrollViewChangePage returns early for
    // it. With more pages the direct call sets dots and arrows even if the page number stayed the
    // same.
    if (pages < 2) {
        nextAni->setVisible(false);
        beforeAni->setVisible(false);
    } else {
        scrollViewChangePage(listView_.get(), keptPage, listView_->getCurPage());
    }
    givePriority();
}

void SkillPage::givePriority() {
    if (skillView_) skillView_->updateChildrenTouchPriority();
}

void SkillPage::scrollViewChangePage(PageScrollView*, int, int newPage) {
    engine::logDebug("load Data");
    if (pageCount_ <= 1) return;
    if (dots_) dots_->setCurrentPage(newPage);
    // Pages count from 0. Of three, the first shows only the next arrow, the second both and the
    // last only the one back.
    nextAni->setVisible(newPage < pageCount_ - 1);
    beforeAni->setVisible(newPage > 0);
}

void SkillPage::onItemLongClick(ScrollItem*, const engine::Point&) {
    engine::logDebug("%s:: onItemLongClick:", logName());
}

void SkillPage::onItemMove(ScrollItem*, engine::Touch*) { engine::logDebug("%s::onItemMove", logName()); }

void SkillPage::onItemClickEnd(ScrollItem*, engine::Touch*) { engine::logDebug("%s::onItemClickEnd", logName()); }

int SkillPage::getSlotWithPoint(const engine::Point& point) const {
    engine::Node* markers = const_cast<SkillPage*>(this)->slotMarkers();
    // Slots are tried before the list, and a place without a marker is skipped. The square reaches
    // 75 each way, edges included: a marker at x 300 takes 225 to 375.
    for (int place = CCBDragSkill::kFirstSlot; place < CCBDragSkill::kFirstSlot + 3; ++place) {
        engine::Node* marker = markers->getChildByTag(place);
        if (!marker) continue;
        const engine::Point at = markers->convertToWorldSpace(marker->getPosition());
        if (std::fabs(point.x - at.x) <= kSlotSquare / 2 && std::fabs(point.y - at.y) <= kSlotSquare / 2) return place;
    }
    const engine::Point local = scrollViewLayer->convertToNodeSpace(point);
    const engine::Size size = scrollViewLayer->getContentSize();
    if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height)
        return CCBDragSkill::kPlaceList;
    return -1;
}

// Drops only the reference, which frees the place for nextFreeSlot; the caller removes the scroll
// item from the scene.
void SkillPage::removeEquipView(CCBDragSkill* icon) {
    std::erase_if(slotIcons_, [icon](const engine::Ref<CCBDragSkill>& held) { return held.get() == icon; });
}

// Lower places win. An icon in flight counts as holding its slot, in either direction. The result
// 0 means full and must not be used as a place.
int SkillPage::nextFreeSlot(int count) const {
    for (int place = CCBDragSkill::kFirstSlot; place < CCBDragSkill::kFirstSlot + count; ++place)
        if (!findSlotIcon(place)) return place;
    return 0;
}

void SkillPage::shakeForNoSlot(CCBDragSkill* icon) {
    // The shake ends later, when the page may be gone, so the callback holds it weakly.
    engine::Weak<SkillPage> self(this);
    icon->startShakeAni1([self] {
        if (!self) return;
        for (const engine::Ref<CCBDragSkill>& slot : self->slotIcons_) slot->startShineAni();
    });
}

void SkillPage::selectIcon(CCBDragSkill* icon) {
    // The old mark is cleared before the new one is set, so choosing the same icon again leaves it
    // marked.
    if (curIcon_) curIcon_->setSelectedImage(false);
    curIcon_ = icon;
    if (icon) icon->setSelectedImage(true);
}

// The new slot icon flies from the list item to the slot in this page's space, then settles in the slot view at the
// same place on the screen.
void SkillPage::flyToSlot(CCBDragSkill* listIcon, int place, bool support) {
    engine::Node* listItem = listIcon->getParent();
    if (!listItem) return;
    listIcon->setEquipImage(true);
    engine::Ref<CCBDragSkill> icon = CCBDragSkill::createView();
    if (!icon) return;
    icon->initWithCenter(listIcon->skillId, listIcon->level, true, true, place, support);
    engine::Ref<ScrollItem> item = makeItem(icon.get());
    item->setName("skillSlot" + std::to_string(place - CCBDragSkill::kPlaceList));
    const engine::Point from = convertToNodeSpace(listItem->getParent()->convertToWorldSpace(listItem->getPosition()));
    const engine::Point slotInView = slotPosition(place);
    const engine::Point to = convertToNodeSpace(slotView_->getContainer()->convertToWorldSpace(slotInView));
    item->setPosition(from);
    addChild(item.get());
    // Registered before the flight starts, so a second tap during it can't be given the same slot.
    slotIcons_.push_back(icon);
    changed_ = true;
    ++flights_;
    engine::Weak<SkillPage> self(this);
    engine::Weak<ScrollItem> flying(item.get());
    item->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kFlightSeconds, to), engine::CallFunc::create([self, flying, slotInView] {
             if (!self) return;
             --self->flights_;
             if (!flying) return;
             // This reference keeps the item alive between leaving the page and joining the slot
             // container.
             engine::Ref<ScrollItem> held(flying.get());
             held->removeFromParent();
             held->setPosition(slotInView);
             self->slotView_->getContainer()->addChild(held.get());
             self->givePriority();
         })}));
}

void SkillPage::flyToList(CCBDragSkill* slotIcon) {
    // Both the item and its icon are held here, since taking the item off its parent could
    // otherwise release them.
    engine::Ref<ScrollItem> item(dynamic_cast<ScrollItem*>(slotIcon->getParent()));
    if (!item) return;
    engine::Ref<CCBDragSkill> icon(slotIcon);
    CCBDragSkill* listIcon = findListIcon(icon->skillId);
    // Must be worked out before the item leaves its parent, whose space the position belongs to.
    const engine::Point from = convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition()));
    engine::Point to{0, 0};
    if (listIcon && listIcon->getParent()) {
        engine::Node* listItem = listIcon->getParent();
        to = convertToNodeSpace(listItem->getParent()->convertToWorldSpace(listItem->getPosition()));
    }
    item->removeFromParent();
    item->setPosition(from);
    addChild(item.get());
    changed_ = true;
    ++flights_;
    engine::Weak<SkillPage> self(this);
    engine::Weak<ScrollItem> flying(item.get());
    const int skillId = icon->skillId;
    item->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kFlightSeconds, to), engine::CallFunc::create([self, flying, icon, skillId] {
             if (!self) return;
             --self->flights_;
             // Looked up again by id, because the list may have been rebuilt during the flight.
             // The slot is freed only now, on landing.
             if (CCBDragSkill* back = self->findListIcon(skillId)) self->onReturnedToList(back);
             self->removeEquipView(icon.get());
             if (flying) flying->removeFromParent();
         })}));
}

void SkillPage::onReturnedToList(CCBDragSkill* listIcon) { listIcon->setEquipImage(false); }
