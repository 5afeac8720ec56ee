/*
 * Lists the top player ids held by WorldBossMgr and turns each into a name through
 * PlayerInfoBuffer. The table is built once the screen has loaded and then pulls its data through
 * the data-source methods; the ranking itself is not stored here. refresh() reloads the cells when
 * the manager flags new info and rewrites the player count on each call.
 */
#include "ccb/village/CCBWorldBossTops.h"

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "modes/boss/WorldBossMgr.h"
#include "player/PlayerInfoBuffer.h"
#include "player/ServerPlayerInfo.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
const engine::Color3B kRankColour{255, 238, 129};
constexpr float kRankStroke = 2;
constexpr int kCellLabelTag = 1;
}  // namespace

void CCBWorldBossTops::bind(engine::ScreenBindings& b) {
    b.member("LB_INFO1", LB_INFO1);
    b.handler("topDetail", &CCBWorldBossTops::topDetail);
}

void CCBWorldBossTops::onLoadCompleted() { initTableView(); }

void CCBWorldBossTops::initTableView() {
    const engine::Size size = getContentSize();
    engine::logDebug("getContentSize = %f,%f", static_cast<double>(size.width), static_cast<double>(size.height));
    // Set before the table exists, because the table asks for it through cellSizeForTable.
    cellSize_ = engine::Size(size.width, kCellHeight);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, engine::Size(size.width, kTableHeight));
    if (!table) return;
    table->setDirection(engine::ScrollDirection::Vertical);
    table->setDelegate(this);
    table->setAnchorPoint({0, 0});
    // Puts the table's top edge at the top of the view: a view 200 high gives y = 200 - 160 = 40.
    table->setPosition(0, size.height - kTableHeight);
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table->reloadData();
    addChild(table.get());
    // table_ does not own the table; the child list keeps it alive. It stays null if creation
    // failed, which refresh checks.
    table_ = table.get();
}

engine::Size CCBWorldBossTops::cellSizeForTable(engine::TableView*) { return cellSize_; }

unsigned CCBWorldBossTops::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned>(WorldBossMgr::instance()->getTops().size());
}

std::string CCBWorldBossTops::cellText(unsigned idx) {
    const std::vector<int> tops = WorldBossMgr::instance()->getTops();
    // The list may have become shorter since the table last counted its cells, so a late index
    // gives an empty text.
    if (idx >= tops.size()) return "";
    const int id = tops[idx];
    const ServerPlayerInfo* player = PlayerInfoBuffer::instance()->getPlayerInfo(id);
    if (player == nullptr) {
        engine::log("top is NULL, id=%d", id);
        return "--";
    }
    engine::logDebug("top id=%d %s", id, player->name.c_str());
    return TextFormat::format("%d.%s", {static_cast<long long>(idx) + 1, player->name});
}

engine::Ref<engine::TableViewCell> CCBWorldBossTops::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(kCellLabelTag));
    // A reused cell still holds its label under the tag, so the styling is done once and only the
    // text changes with the index.
    if (label == nullptr) {
        engine::Ref<engine::Label> made = ViewHelper::createLabelTTF("", kTextSize, cellSize_);
        if (!made) return cell;
        made->setAnchorPoint({0, 0});
        made->setPosition(0, 0);
        made->setColor(kRankColour);
        made->enableStroke(engine::colors::black, kRankStroke);
        made->setHorizontalAlignment(engine::TextHAlignment::Left);
        made->setVerticalAlignment(engine::TextVAlignment::Center);
        made->setTag(kCellLabelTag);
        cell->addChild(made.get());
        label = made.get();
    }
    label->setString(cellText(idx));
    return cell;
}

void CCBWorldBossTops::refresh() {
    WorldBossMgr* boss = WorldBossMgr::instance();
    if (boss->isInfoRefreshed()) {
        if (table_) table_->reloadData();
        engine::logDebug("_tableView reload data !!!");
        // Clearing the flag uses up this info; left set, it would reload the table on each call.
        boss->setInfoRefreshed(false);
    }
    LB_INFO1->setString(TextFormat::format(Language::instance()->getText("BOSS_INFO_7", ""), {boss->getPlayerCount()}));
}

void CCBWorldBossTops::topDetail(engine::Button*, unsigned) {
    if (auto* hud = dynamic_cast<CCBVillage*>(getParent())) hud->openWorldBossTopExt();
}
