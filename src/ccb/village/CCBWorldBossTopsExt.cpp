/*
 * Shows the damage ranking as a four-column table inside a popup. Loading sets the title and
 * builds the table on color_bg; the table then asks for its cells, the first being the header and
 * the others read from the manager's getTopDesc list. Both kinds of row go through fillColumns, so
 * a recycled cell can change from one to the other. refresh() has to be called when that list
 * changes, since the labels hold copies of the texts.
 */
#include "ccb/village/CCBWorldBossTopsExt.h"

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "modes/boss/WorldBossMgr.h"
#include "player/UserData.h"
#include "scene/LayerColor.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
const engine::Color3B kRowColour{255, 239, 129};
const engine::Color3B kOwnRowColour{255, 255, 255};
constexpr float kStroke = 2;
constexpr int kTextSize = 2;
// Column labels carry tags 1 to 4.
constexpr int kColumnTagBase = 1;
}  // namespace

void CCBWorldBossTopsExt::bind(engine::ScreenBindings& b) {
    b.member("LB_INFO1", LB_INFO1);
    b.member("bt_back", bt_back);
    // Optional, unlike the members above: without it initTableView builds no table and refresh
    // does nothing.
    b.optional("color_bg", color_bg);
    b.handler("action_back", &CCBWorldBossTopsExt::action_back);
}

void CCBWorldBossTopsExt::onLoadCompleted() {
    initTitle();
    initTableView();
}

void CCBWorldBossTopsExt::initTitle() { LB_INFO1->setString(Language::instance()->getText("BOSS_INFO_1", "")); }

void CCBWorldBossTopsExt::initTableView() {
    if (color_bg == nullptr) {
        engine::log("color_bg is NULL");
        return;
    }
    const engine::Size size = color_bg->getContentSize();
    cellSize_ = engine::Size(size.width, kCellHeight);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, size);
    if (!table) return;
    table->setDirection(engine::ScrollDirection::Vertical);
    table->setDelegate(this);
    table->setAnchorPoint({0, 0});
    table->setPosition(0, 0);
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table->reloadData();
    color_bg->addChild(table.get());
    table_ = table.get();
    // Comes last, when the table already hangs below color_bg.
    updateChildrenTouchPriority();
}

engine::Size CCBWorldBossTopsExt::cellSizeForTable(engine::TableView*) { return cellSize_; }

unsigned CCBWorldBossTopsExt::numberOfCellsInTableView(engine::TableView*) {
    // One more than the list for the header: 10 dealers give 11 cells, and an empty list still
    // shows the column titles.
    return static_cast<unsigned>(WorldBossMgr::instance()->getTopDesc().size()) + 1;
}

engine::Ref<engine::TableViewCell> CCBWorldBossTopsExt::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    if (idx == 0)
        addTitleTo(cell.get());
    else
        addCellContentTo(cell.get(), idx);
    return cell;
}

void CCBWorldBossTopsExt::addTitleTo(engine::TableViewCell* cell) {
    Language* texts = Language::instance();
    const std::string titles[kColumns] = {texts->getText("BOSS_INFO_2", ""), texts->getText("BOSS_INFO_3", ""),
                                          texts->getText("BOSS_INFO_4", ""), texts->getText("BOSS_INFO_5", "")};
    fillColumns(cell, titles, kRowColour);
}

void CCBWorldBossTopsExt::addCellContentTo(engine::TableViewCell* cell, unsigned idx) {
    const std::vector<AttackDesc>& rows = WorldBossMgr::instance()->getTopDesc();
    // Cell 0 is the header, so cell idx shows rows[idx - 1] and idx itself is the rank: cell 3
    // reads rows[2] and prints 3. The check also keeps the unsigned idx - 1 from wrapping.
    if (idx == 0 || idx > rows.size()) return;
    const AttackDesc& row = rows[idx - 1];
    // The percentage is printed as received, without scaling by 100: 12.5 gives 12.50%.
    const std::string texts[kColumns] = {std::to_string(idx), row.name,
                                         TextFormat::format("%lld", {static_cast<long long>(row.attackValue)}),
                                         TextFormat::format("%.2f%%", {static_cast<double>(row.percent)})};
    const bool own = row.playerId == UserData::instance()->getPlayerId();
    fillColumns(cell, texts, own ? kOwnRowColour : kRowColour);
}

void CCBWorldBossTopsExt::fillColumns(engine::TableViewCell* cell, const std::string (&texts)[kColumns],
                                      const engine::Color3B& colour) {
    for (int k = 0; k < kColumns; ++k) {
        auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(kColumnTagBase + k));
        if (label == nullptr) {
            engine::Ref<engine::Label> made =
                ViewHelper::createLabelTTF("", kTextSize, engine::Size(kColumnWidth[k], cellSize_.height));
            if (!made) continue;
            made->setAnchorPoint({0, 0});
            // Each column starts where the one before it ends: 5 + 90 = 95, 95 + 180 = 275, 275 +
            // 140 = 415.
            made->setPosition(kColumnX[k], 0);
            made->enableStroke(engine::colors::black, kStroke);
            made->setTag(kColumnTagBase + k);
            cell->addChild(made.get());
            label = made.get();
        }
        label->setString(texts[k]);
        // Set on each fill, because a reused cell may come from the player's own white row.
        label->setColor(colour);
    }
}

void CCBWorldBossTopsExt::refresh() {
    if (table_) table_->reloadData();
}

void CCBWorldBossTopsExt::action_back(engine::Button*, unsigned) { removeFromParent(); }
