/*
 * Lets the player pick one member from pages of heads and hands the choice to the warehouse popup.
 * initWithParent builds the heads once, each tagged with its index in the given list, and a press
 * on a head goes through selectedMember to setLightButton, which keeps at most one selected.
 * action reports the selected index and onBackPressed reports a cancel; both then close the popup.
 * The index means something only against the same list in the same order, so the warehouse has to
 * keep to it.
 */
#include "ccb/union/CCBPopupUnionMember.h"

#include "ccb/union/CCBMemberHead.h"
#include "ccb/union/CCBPopupUnionWarehouse.h"
#include "ccb/union/UnionViewText.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/scroll/PageControls.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
constexpr float kLabelSize = 20;
constexpr float kButtonTitleSize = 28;
}  // namespace

void CCBPopupUnionMember::bind(engine::ScreenBindings& b) {
    b.member("button", button);
    b.member("scrollLayer", scrollLayer);
    b.member("titleLabel", titleLabel);
    b.handler("onBackPressed", &CCBPopupUnionMember::onBackPressed);
    b.handler("action", &CCBPopupUnionMember::action);
}

void CCBPopupUnionMember::initWithParent(CCBPopupUnionWarehouse* warehouse,
                                         const std::vector<engine::Ref<ServerPlayerInfo>>& members) {
    // Held weakly because the warehouse may go away first; action and onBackPressed then just
    // close.
    warehouse_ = engine::Weak<CCBPopupUnionWarehouse>(warehouse);
    ViewHelper::initTitleWith(titleLabel, unionui::text("UNION_INFO_132").c_str());
    addMemberView(members);
    ViewHelper::setControlButtonTitle(button, unionui::text("CONFIRM_OK"), unionui::kTitleColour, engine::colors::black,
                                      kButtonTitleSize, unionui::kStrokeWidth);
    // Stays disabled until setLightButton has a selection to confirm.
    button->setEnabled(false);
}

int CCBPopupUnionMember::pagesFor(std::size_t members) {
    // Rounds up: a full page adds nothing extra, one head more opens another page, and no members
    // give 0 pages.
    return static_cast<int>(members / kHeadsPerPage + (members % kHeadsPerPage != 0 ? 1 : 0));
}

// Heads fill two columns row by row, so k = 3 is column 1 of row 1. Each page lies one layer width
// further right, and rows are measured down from the top edge, hence the subtraction from the
// height.
engine::Point CCBPopupUnionMember::getMemberViewPoint(int index) const {
    const int k = index % kHeadsPerPage;
    const int page = index / kHeadsPerPage;
    const engine::Size size = scrollLayer->getContentSize();
    return {static_cast<float>(k % 2) * kColumnStep + static_cast<float>(page) * size.width,
            size.height - (static_cast<float>(k / 2) * kRowStep + kTopOffset)};
}

void CCBPopupUnionMember::showMember(CCBMemberHead& head, const ServerPlayerInfo& member) {
    ViewHelper::setSpriteTextureUsingRandomReader(
        head.getPlayerIcon(), CharacterInfoDataMgr::instance().getCharacterIcon1(member.characterId, member.gender));
    ViewHelper::setLabelProperty(head.getNameLabel(), member.name.c_str(), unionui::kTitleColour, engine::colors::black,
                                 kLabelSize, unionui::kStrokeWidth);
    ViewHelper::setLabelProperty(head.getLevelLabel(),
                                 TextFormat::format("LV:%d", {static_cast<long long>(member.level)}).c_str(),
                                 engine::colors::white, engine::colors::black, kLabelSize, unionui::kStrokeWidth);
}

void CCBPopupUnionMember::addMemberView(const std::vector<engine::Ref<ServerPlayerInfo>>& members) {
    // The colour has alpha 0, so the container doesn't show.
    engine::Ref<engine::LayerColor> container = engine::LayerColor::create(engine::Color4B{0, 255, 0, 0});
    engine::Weak<CCBPopupUnionMember> alive(this);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const ServerPlayerInfo& member = *members[i];
        engine::Ref<CCBMemberHead> head = CCBMemberHead::createView();
        // A head that can't be created leaves its place empty. Position and tag come from i and
        // not from the size of heads_, so the later heads still match their members.
        if (!head) continue;
        const int index = static_cast<int>(i);
        head->setPosition(getMemberViewPoint(index));
        head->setTag(index);
        head->getButton()->setTag(index);
        head->getButton()->addHandler(engine::ControlEvent::TouchUpInside,
                                      [alive](engine::Object* sender, unsigned event) {
                                          if (alive) alive->selectedMember(sender, event);
                                      });
        showMember(*head, member);
        container->addChild(head.get());
        heads_.push_back(head);
    }
    const int pages = pagesFor(members.size());
    const engine::Size size = scrollLayer->getContentSize();
    engine::Ref<PageScrollView> scroll = PageScrollView::create();
    if (scroll) {
        scroll->setTag(kScrollTag);
        scroll->setViewSize(size);
        scrollLayer->addChild(scroll.get());
        // The container takes the page count from the number of members, so a skipped head doesn't
        // shorten the scroll range.
        scroll->setContainer(container.get(), pages);
        scroll_ = scroll.get();
        const engine::Point at = scroll->getPosition();
        // Centres the row of dots one step below the view: with 3 pages it is 3 steps wide and
        // starts 1.5 steps left of the middle.
        PageControls::addMyPageControl(
            scrollLayer, {at.x + size.width / 2 - static_cast<float>(pages) * kDotStep / 2, at.y - kDotStep},
            engine::Size(static_cast<float>(pages) * kDotStep, size.height), scroll.get(), pages);
    }
    updateChildrenTouchPriority();
}

void CCBPopupUnionMember::selectedMember(engine::Object* sender, unsigned) {
    auto* pressed = dynamic_cast<engine::Node*>(sender);
    // The head is found as the parent of the pressed button; with any other parent the cast gives
    // null and setLightButton ignores the press.
    if (pressed) setLightButton(dynamic_cast<CCBMemberHead*>(pressed->getParent()));
}

void CCBPopupUnionMember::setLightButton(CCBMemberHead* head) {
    if (!head) return;
    // A second press on the selected head takes the choice back, so all heads return to full
    // opacity and nothing can be confirmed.
    if (head == selected_) {
        button->setEnabled(false);
        selected_ = nullptr;
        for (const auto& each : heads_) each->setOpacity(1.0f);
        return;
    }
    button->setEnabled(true);
    selected_ = head;
    for (const auto& each : heads_) each->setOpacity(each.get() == head ? 1.0f : kDimmed);
}

void CCBPopupUnionMember::action(engine::Button*, unsigned) {
    // Keeps the popup alive to the end of the method, since the warehouse call or the removal may
    // drop the last other reference to it.
    engine::Ref<CCBPopupUnionMember> keep(this);
    if (warehouse_ && selected_) warehouse_->distributionItem(selected_->getTag());
    removeFromParent();
}

void CCBPopupUnionMember::onBackPressed(engine::Button*, unsigned) {
    engine::Ref<CCBPopupUnionMember> keep(this);
    // Tells the warehouse that no member was chosen, so that it isn't left waiting for a choice.
    if (warehouse_) warehouse_->cancelDistributionItem();
    removeFromParent();
}
