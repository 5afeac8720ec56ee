/*
 * Lays out the heads of the unlocked heroes in a scrolling grid and tracks which one is chosen.
 * Loading the screen runs initView, which builds the grid with the current leader marked; a tap on
 * a head comes back through playerInfo, which moves the mark. selectedHead_ and selectedJob_ carry
 * the choice to onClickOk, which sends a request only for a real change and then closes the popup.
 */
#include "ccb/pub/CCBPopupChangeLeader.h"

#include <algorithm>

#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/HeadStrip.h"
#include "core/Log.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/LayerColor.h"
#include "text/Label.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

}  // namespace

// Defined here because the header only declares CCBBagHead, while the references in heads_ are
// best released where the class is complete.
CCBPopupChangeLeader::CCBPopupChangeLeader() = default;
CCBPopupChangeLeader::~CCBPopupChangeLeader() = default;

void CCBPopupChangeLeader::bind(engine::ScreenBindings& b) {
    b.member("closeButton", closeButton);
    b.member("okBtn", okBtn);
    b.member("scrollLayer", scrollLayer);
    b.member("titleLabel", titleLabel);
    b.handler("onClickOk", &CCBPopupChangeLeader::onClickOk);
    b.handler("onBackPressed", &CCBPopupChangeLeader::onBackPressed);
}

void CCBPopupChangeLeader::onLoadCompleted() { initView(); }

void CCBPopupChangeLeader::initView() {
    ViewHelper::setControlButtonTitle(okBtn, text("CONFIRM_OK"));
    ViewHelper::initTitleWith(titleLabel, text("USER_INTO_VIEW_1").c_str());
    addPlayerHeader(UserData::instance()->status().teamLeaderId);
    ViewHelper::addBackground(this);
}

void CCBPopupChangeLeader::mark(CCBBagHead* head, bool on) {
    // Null is accepted so that playerInfo can unmark the old choice even when there was none.
    if (!head) return;
    head->setBeTap(on);
    head->setSelectedHead(on);
}

void CCBPopupChangeLeader::addPlayerHeader(int currentLeader) {
    engine::logDebug("job count = %lu", static_cast<unsigned long>(UserData::instance()->getJobArray().size()));
    const std::vector<int> unlocked = headstrip::unlockedJobs();
    const int u = static_cast<int>(unlocked.size());
    const engine::Size area = scrollLayer->getContentSize();
    // Filling starts at the top row and goes down. Six heroes give 6 / 4 = 1, so the first row
    // sits at 110, the second at 0, and the container is 220 high.
    const float top = static_cast<float>(u / kHeadsPerRow) * kHeadStep;
    container_ = engine::LayerColor::create({0, 0, 0, 0}, area.width, top + kHeadStep);
    heads_.clear();
    selectedHead_ = nullptr;
    float x = kFirstX, y = top;
    int placed = 0;
    // The heads keep this callback; the weak reference turns a tap that arrives after the popup is
    // gone into nothing.
    engine::Weak<CCBPopupChangeLeader> self(this);
    for (const int job : unlocked) {
        engine::Ref<CCBBagHead> head = headstrip::makeHead(job, [self](engine::Object* sender, unsigned e) {
            if (self) self->playerInfo(sender, e);
        });
        // A head that could not be made takes no place: x and placed do not move, so the grid has
        // no hole.
        if (!head) continue;
        head->showCheckBox();
        head->setPosition(x, y);
        const bool leader = job == currentLeader;
        mark(head.get(), leader);
        if (leader) {
            selectedHead_ = head.get();
            selectedJob_ = job;
        }
        container_->addChild(head.get());
        heads_.push_back(head);
        x += kHeadStep;
        // The fourth head stands at 10 + 3 * 110 = 340; then x returns to 10 and y drops one row.
        if (++placed % kHeadsPerRow == 0) {
            x = kFirstX;
            y -= kHeadStep;
        }
    }
    engine::Ref<ScrollArrowLayer> list = ScrollArrowLayer::create(area);
    list->setDirection(engine::ScrollDirection::Vertical);
    list->setContainer(container_.get());
    scrollLayer->addChild(list.get());
}

void CCBPopupChangeLeader::playerInfo(engine::Object* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int job = button->getTag();
    engine::logDebug("playerInfo: jobID = %d", job);
    // The old mark goes first, so tapping the chosen head again unmarks and marks it, and it stays
    // chosen.
    mark(selectedHead_, false);
    const auto shows = [job](const engine::Ref<CCBBagHead>& head) { return head->getJob() == job; };
    auto it = std::find_if(heads_.begin(), heads_.end(), shows);
    selectedHead_ = it == heads_.end() ? nullptr : it->get();
    if (!selectedHead_) return;
    mark(selectedHead_, true);
    selectedJob_ = job;
}

void CCBPopupChangeLeader::onClickOk(engine::Object*, unsigned) {
    engine::logDebug("on Click jobId = %d", selectedJob_);
    // selectedJob_ is still -1 if the leader had no head and none was tapped; then, as with an
    // unchanged leader, nothing is sent.
    if (selectedJob_ != UserData::instance()->status().teamLeaderId && selectedJob_ >= 0) {
        ViewHelper::startLoading();
        Network::instance()->requestChangeTeamLeader(selectedJob_);
    }
    removeFromParent();
}

void CCBPopupChangeLeader::onBackPressed(engine::Object*, unsigned) { removeFromParent(); }
