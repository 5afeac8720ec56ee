/*
 * Turns one character's record into two parallel lists, names and value texts, and feeds them to a
 * scrolling table. create loads the screen, then initWith measures the row bar, fills the lists
 * and builds the table, in that order, because the table calls back for counts, heights and cells.
 * names_ and values_ share their row index with rowIds(), so the three must stay in step.
 * refreshPropertyTable reads the record again and reloads the same table.
 */
#include "ccb/player/CCBPropertyView.h"

#include <cmath>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/equip/PlayerViewContrastCell.h"
#include "core/Log.h"
#include "data/item/ItemSetMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "scene/LayerColor.h"
#include "text/Label.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kBarPicture = "ccb/ccbResources/bag/contrast_bar1.png";
constexpr int kFirstId = 1, kLastId = 36;
// A float product such as a coefficient times 100 can land a hair above a whole number; a fraction
// up to this size counts as none, so 7.00001 prints as 7%.
constexpr float kFractionTolerance = 0.0001f;
constexpr float kPercent = 100;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

std::string attributeName(int id) {
    return TextFormat::format(text(TextFormat::format("PLAYER_BUFFER_%d", {id}).c_str()), {});
}

// The value each row shows, from the character's record, in the order of rowIds().
std::vector<float> rowValues(const PlayerInfo& p) {
    // Matched to rowIds() by position alone: initPropertyText indexes this list without a bounds
    // check, so a new value needs its id at the same place there. The two coefficients become
    // percents here, 0.125 giving 12.5.
    return {static_cast<float>(p.hp),
            static_cast<float>(p.attack),
            static_cast<float>(p.defense),
            static_cast<float>(p.csAttack),
            static_cast<float>(p.attackSkill),
            static_cast<float>(p.csValue),
            p.csCoe * kPercent,
            static_cast<float>(p.csLevel),
            static_cast<float>(p.csDefense),
            static_cast<float>(p.defenseSkill),
            static_cast<float>(p.hitLevel),
            static_cast<float>(p.dodgeLevel),
            static_cast<float>(p.breakLevel),
            static_cast<float>(p.tenacityLevel),
            static_cast<float>(p.blockLevel),
            static_cast<float>(p.blockValue),
            p.blockCoe * kPercent};
}

}  // namespace

const std::vector<int>& CCBPropertyView::rowIds() {
    static const std::vector<int> ids = {3, 1, 2, 26, 30, 6, 35, 7, 27, 31, 13, 14, 12, 8, 11, 10, 9};
    return ids;
}

std::string CCBPropertyView::formatBufferValue(int id, float value) {
    if (id < kFirstId || id > kLastId) return {};
    const double v = value;
    switch (ItemSetMgr::bonusForm(id)) {
        case ItemSetMgr::BonusForm::Scaled:
            // A value of 120 shows as 840; the factor goes into the text alone, the record keeps
            // its number.
            return TextFormat::format("%.f", {v * 7});
        case ItemSetMgr::BonusForm::Plain:
            return TextFormat::format("%.f", {v});
        default:
            break;
    }
    // 12.5 leaves 0.5 and prints as 12.50%, while 12 leaves nothing and prints as 12%.
    const float fraction = value - std::trunc(value);
    return TextFormat::format(fraction > kFractionTolerance ? "%.2f%%" : "%.f%%", {v});
}

engine::Ref<CCBPropertyView> CCBPropertyView::create(int status, int job) {
    engine::Ref<CCBPropertyView> view = createView();
    if (view) view->initWith(status, job);
    return view;
}

void CCBPropertyView::bind(engine::ScreenBindings& b) {
    b.member("title", title);
    b.member("propertyLayer", propertyLayer);
    b.handler("close", &CCBPropertyView::close);
}

void CCBPropertyView::onLoadCompleted() { ViewHelper::initTitleWith(title, text("PROPERTY_VIEW_01").c_str()); }

bool CCBPropertyView::initWith(int status, int job) {
    status_ = status;
    job_ = job;
    baseRowHeight_ = GameCommon::getImageHeight(kBarPicture);
    initPropertyText();
    initPropertyTable();
    return true;
}

void CCBPropertyView::initPropertyText() {
    // Cleared before the lookup, so that an unknown job gives a table without rows instead of the
    // texts of an earlier call.
    names_.clear();
    values_.clear();
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    if (!info) {
        engine::log("initBufferValue error! job = %d", job_);
        return;
    }
    const std::vector<float> values = rowValues(*info);
    for (std::size_t row = 0; row < rowIds().size(); ++row) {
        names_.push_back(attributeName(rowIds()[row]));
        values_.push_back(formatBufferValue(rowIds()[row], values[row]));
    }
}

void CCBPropertyView::initPropertyTable() {
    const engine::Size size = propertyLayer->getContentSize();
    engine::Ref<ScrollArrowLayer> arrows = ScrollArrowLayer::create(size);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, size);
    // table_ stays null on this path, and refreshPropertyTable then renews the texts alone.
    if (!arrows || !table) return;
    arrows->setDirection(engine::ScrollDirection::Vertical);
    table->setDirection(engine::ScrollDirection::Vertical);
    table->setDelegate(arrows.get());
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table->reloadData();
    arrows->setTable(table.get());
    propertyLayer->addChild(arrows.get());
    // A plain pointer that owns nothing: the local reference ends with this method, so table_ is
    // valid only as long as the arrow layer in propertyLayer keeps the table.
    table_ = table.get();
}

void CCBPropertyView::refreshPropertyTable() {
    initPropertyText();
    if (table_) table_->reloadData();
}

void CCBPropertyView::close(engine::Object*, unsigned) {
    // The view does not remove itself; it queues the action and leaves the closing to its handler.
    ActionManager::instance()->addAction(ACTION_CLOSE_CHARACTER_VIEW);
}

float CCBPropertyView::rowHeight(unsigned row) const {
    // These rows close the groups that rowStyle tells apart, so a change in the row order must
    // reach both methods. With a bar 40 high, row 1 takes 44 and row 2 takes 54.
    const bool groupEnd = row == 2 || row == 9 || row == 16;
    return baseRowHeight_ + kRowGap + (groupEnd ? kGroupGap : 0);
}

int CCBPropertyView::rowStyle(unsigned row) {
    if (row <= 2) return 1;
    if (row <= 9) return 2;
    if (row <= 16) return 3;
    return 1;
}

unsigned CCBPropertyView::numberOfCellsInTableView(engine::TableView*) { return static_cast<unsigned>(names_.size()); }

engine::Size CCBPropertyView::tableCellSizeForIndex(engine::TableView*, unsigned idx) {
    return {propertyLayer->getContentSize().width, rowHeight(idx)};
}

engine::Ref<engine::TableViewCell> CCBPropertyView::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // Comes to 4, or 14 for the last row of a group: the gap lies between the cell's origin and
    // the bar.
    const engine::Point at{0, rowHeight(idx) - baseRowHeight_};
    const std::string& name = names_.at(idx);
    const std::string& value = values_.at(idx);
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (cell) {
        // A reused cell may come from a row of another height and group, so position, texts and
        // background are all set anew.
        if (auto* row = cell->getChildByTag<PlayerViewContrastCell>(kRowTag)) {
            row->setPosition(at);
            row->setLabelText(name, "", value);
            row->setBg(rowStyle(idx));
        }
        return cell;
    }
    cell = engine::TableViewCell::create();
    engine::Ref<PlayerViewContrastCell> row =
        PlayerViewContrastCell::create(rowStyle(idx), propertyLayer->getContentSize().width, name, "", value);
    if (row) {
        row->setAnchorPoint({0, 0});
        row->setPosition(at);
        // The reuse branch above finds the row by this tag; without it a recycled cell would keep
        // its old texts.
        row->setTag(kRowTag);
        cell->addChild(row.get());
    }
    return cell;
}
