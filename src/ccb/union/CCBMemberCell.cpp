/*
 * Fills a reusable table row in one of three layouts: member, contribution entry or join request.
 * Each init method first hides everything through resetCellView and then shows only what its
 * layout uses, so a null argument leaves a blank row. The labels come from the screen file, while
 * the coloured log text is built anew for each contribution entry.
 */
#include "ccb/union/CCBMemberCell.h"

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "player/ServerPlayerInfo.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kLogTextColour{250, 235, 137};

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

}  // namespace

void CCBMemberCell::bind(engine::ScreenBindings& b) {
    b.member("button1", button1);
    b.member("button2", button2);
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("label3", label3);
    b.member("label4", label4);
    b.member("label5", label5);
}

// Numbers start at 1: 1 gives label1, 5 gives label5, and 0 or 6 gives null.
engine::Label* CCBMemberCell::getLabel(int number) const {
    engine::Label* const labels[] = {label1, label2, label3, label4, label5};
    return number >= 1 && number <= 5 ? labels[number - 1] : nullptr;
}

// Only visibility is reset. Texts and colours stay from the last use, so each layout must set
// those it shows.
void CCBMemberCell::resetCellView() {
    button1->setVisible(false);
    button2->setVisible(false);
    for (int i = 1; i <= 5; ++i) getLabel(i)->setVisible(false);
    if (logText_) logText_->setVisible(false);
}

void CCBMemberCell::initByMember(ServerPlayerInfo* member, UnionData* unionData) {
    resetCellView();
    if (!member || !unionData) return;
    const engine::Color3B colour = member->online ? kOnlineColour : kOfflineColour;
    for (int i = 1; i <= 4; ++i) getLabel(i)->setColor(colour);
    label1->setString(member->name);
    label2->setString(TextFormat::format("%d", {static_cast<long long>(member->level)}));
    // The leader test comes first, so it wins if both tests hold; anyone who passes neither gets
    // the third text.
    const char* role = unionData->isLeader(member->playerId)         ? "UNION_INFO_54"
                       : unionData->isDeputyLeader(member->playerId) ? "UNION_INFO_55"
                                                                     : "UNION_INFO_47";
    label3->setString(text(role));
    label4->setString(GameCommon::getNumText(member->contributionThisWeek) + "/" +
                      GameCommon::getNumText(member->contribution));
    for (int i = 1; i <= 4; ++i) getLabel(i)->setVisible(true);
}

void CCBMemberCell::initByContriBution(const UnionData::DailyRecord* entry, UnionData* unionData) {
    resetCellView();
    if (!entry || !unionData) return;
    // The entry supplies only a player id here, and the name comes from the union's member data.
    // An id not found there leaves the row blank, since the reset has already run.
    ServerPlayerInfo* member = unionData->getMember(entry->playerId);
    if (!member) {
        engine::log("getDailyRecordText: error friendData is nil");
        return;
    }
    const std::string amount = TextFormat::format(text("UNION_INFO_61"), {static_cast<long long>(entry->contribution)});
    const std::string line = GameCommon::createColorString(member->name, "0xffef81") +
                             GameCommon::createColorString(text("UNION_INFO_60"), "0xffffff") +
                             GameCommon::createColorString(amount, "0x00ffff");
    // The parent node also holds the old text view, so it must be detached before logText_ is
    // replaced; otherwise it would stay there, out of this cell's reach.
    if (logText_) logText_->removeFromParent();
    logText_ = ZNTextView::create(engine::Color4B{0, 0, 0, 0}, line, label1->getContentSize().width,
                                  ViewHelper::getFontName(), kLogTextSize, kLogTextColour);
    if (logText_) {
        logText_->setAnchorPoint({0, 0});
        const engine::Point at = label1->getPosition();
        // label1 stays hidden and lends only its width, position and parent. The text moves right
        // by its own height: with label1 at x 10 and a height of 30, it starts at x 40.
        logText_->setPosition(at.x + logText_->getContentSize().height, at.y);
        label1->getParent()->addChild(logText_.get());
    }
    label5->setString(entry->timeText);
    label5->setVisible(true);
}

// A request row takes the normal colour: a reused cell may have shown an offline member in grey.
void CCBMemberCell::initByRequest(ServerPlayerInfo* player) {
    resetCellView();
    if (!player) return;
    label1->setColor(kOnlineColour);
    // The level goes into label3 here, not into label2 as in a member row.
    label3->setColor(kOnlineColour);
    label1->setString(player->name);
    label3->setString(TextFormat::format("%d", {static_cast<long long>(player->level)}));
    label1->setVisible(true);
    label3->setVisible(true);
}
