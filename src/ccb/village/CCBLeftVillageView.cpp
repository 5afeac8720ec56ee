/*
 * Decides which reminders apply to the player, lists them in a table and shows their number on a
 * badge. The conditions are read from the player's status, the town's unlocked sites and the
 * heroes' equipment, giving a list of cell types that the table callbacks turn into cells. That
 * list and its count are rebuilt at creation, by refresh and by reloadTable, and the table takes
 * up a new list when it reloads. Each update then places the badge, hides an empty list and lets
 * the cells renew their values.
 */
#include "ccb/village/CCBLeftVillageView.h"

#include "app/common/GameCommon.h"
#include "app/text/TextFormat.h"
#include "battle/world/World.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/LeftViewCell.h"
#include "devtools/DevSettings.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// Town sites the reminders test; the board game opens with the tips site.
constexpr int kSiteFriends = CCBVillageButtonView::SITE_FRIENDS;
constexpr int kSiteEquipment = CCBVillageButtonView::SITE_EQUIPMENT;
constexpr int kSiteSkills = CCBVillageButtonView::SITE_SKILLS;
constexpr int kSiteUndeadTower = CCBVillageButtonView::SITE_UNDEAD_TOWER;
constexpr int kSiteBoardGame = CCBVillageButtonView::SITE_TIPS;
// The arena's unlock rule: system 11, kind 1, any job.
constexpr int kArenaSystem = 11;
constexpr int kArenaKind = 1;

std::string villageUi(const char* file) { return GameCommon::getCcbResroucePath(LeftViewCell::kFolder, file); }

// A slot counts as low when it holds an item (id 1 or more) whose level is below the hero's: at
// hero level 20 an item of level 19 counts, one of level 20 doesn't. One such slot is enough.
bool anyLowEquipment(const PlayerInfo& info) {
    for (const PlayerInfo::Equipped* item :
         {&info.helmet, &info.necklace, &info.weapon, &info.armor, &info.ring, &info.shoe}) {
        if (item->id >= 1 && item->level < info.level) return true;
    }
    return false;
}

}  // namespace

CCBLeftVillageView::CCBLeftVillageView() = default;
// Defined here, where ScrollArrowLayer is a complete type; the header only declares it by name for
// its Ref member.
CCBLeftVillageView::~CCBLeftVillageView() = default;

// Returns null when the screen can't be loaded or set up, so callers have to test the result.
engine::Ref<CCBLeftVillageView> CCBLeftVillageView::create(CCBVillage* hud, CCBVillageButtonView* buttonBars) {
    engine::Ref<CCBLeftVillageView> view = createView();
    if (!view || !view->initWith(hud, buttonBars)) return nullptr;
    return view;
}

void CCBLeftVillageView::bind(engine::ScreenBindings& b) {
    b.member("countLabel", countLabel);
    b.member("countSpr", countSpr);
    b.member("leftBtn", leftBtn);
    b.member("leftTableBgSpr", leftTableBgSpr);
    b.handler("leftBtnPressed", &CCBLeftVillageView::leftBtnPressed);
}

bool CCBLeftVillageView::initWith(CCBVillage* hud, CCBVillageButtonView* buttonBars) {
    hud_ = hud;
    buttonBars_ = buttonBars;
    // The types have to be ready before initTable, whose reloadData asks for the number of cells
    // and their contents.
    initCellVector();
    initTable();
    scheduleUpdate();
    return true;
}

bool CCBLeftVillageView::canRunings() {
    const UserData::Status& s = UserData::instance()->status();
    // Times equal to kNone rule the board game out. Otherwise nonzero times or a type of at least
    // 1 is enough: times 0 with type 1 passes, times 0 with type 0 doesn't.
    return Village::instance()->isUnlocked(kSiteBoardGame) && s.runingsMissionTimes != UserData::kNone &&
           (s.runingsMissionTimes != 0 || s.runingsMissionType >= 1);
}

bool CCBLeftVillageView::canUpdateEquip() {
    if (!Village::instance()->isUnlocked(kSiteEquipment)) return false;
    for (int job : UserData::instance()->getJobArray()) {
        const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
        // Heroes without data or not yet unlocked are passed over, so their equipment can't raise
        // the reminder.
        if (info && info->unlocked && anyLowEquipment(*info)) return true;
    }
    return false;
}

// Each rule pairs a cell type with its condition, and the order of the rules is the order of the
// rows. A training room status or free draw time equal to kNone hides its cell; a free draw also
// needs its time to have reached 0 or less. A new reminder needs a rule here as well as its enum
// value.
std::vector<int> CCBLeftVillageView::cellTypesNow() {
    const UserData::Status& s = UserData::instance()->status();
    const Village* village = Village::instance();
    const struct {
        int type;
        bool shown;
    } rules[] = {
        {CELL_FRIENDS, village->isUnlocked(kSiteFriends)},
        {CELL_FAST_BATTLE, s.hasFastBattle},
        {CELL_BOARD_GAME, canRunings()},
        {CELL_EQUIP_LEVEL_UP, canUpdateEquip()},
        {CELL_ARENA, World::instance()->isUnlockWithType(kArenaSystem, kArenaKind, 0)},
        {CELL_UNDEAD_TOWER, village->isUnlocked(kSiteUndeadTower) && s.undeadTowerFreeReward >= 1},
        {CELL_TRAINING_HOUSE, s.trainingRoomStatus != UserData::kNone},
        {CELL_SKILLS, village->isUnlocked(kSiteSkills) && s.skillLearn},
        {CELL_FREE_DRAW, s.luckBoxFreeTime != UserData::kNone && s.luckBoxFreeTime <= 0},
        {CELL_ACHIEVEMENT, s.achievement},
        {CELL_CHEAT_PANEL, DevSettings::instance().menuEnabled()},
    };
    std::vector<int> types;
    for (const auto& rule : rules)
        if (rule.shown) types.push_back(rule.type);
    return types;
}

void CCBLeftVillageView::initCellVector() {
    cellTypes_ = cellTypesNow();
    // Kept in step with cellTypes_, as the badge, the table's row count and the hiding of an empty
    // list all read this number.
    cellCount_ = static_cast<int>(cellTypes_.size());
}

void CCBLeftVillageView::initTable() {
    const engine::Size size = leftTableBgSpr->getContentSize();
    arrows_ = ScrollArrowLayer::create(size);
    if (arrows_) {
        arrows_->setDirection(engine::ScrollDirection::Vertical);
        leftTableBgSpr->addChild(arrows_.get());
    }
    // This view serves as the table's data source, so reloadData calls back into the three table
    // methods below.
    table_ = engine::TableView::create(this, size);
    if (!table_) return;
    if (arrows_) table_->setDelegate(arrows_.get());
    table_->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table_->reloadData();
    // The arrows get the table once it is filled; before that they were already set as its
    // delegate. Without arrows the table still works.
    if (arrows_) arrows_->setTable(table_.get());
}

// Changes the types and the count but leaves the table's present cells alone; reloadTable does
// both.
void CCBLeftVillageView::refresh() { initCellVector(); }

void CCBLeftVillageView::reloadTable() {
    refresh();
    if (table_) table_->reloadData();
}

engine::Size CCBLeftVillageView::getLeftTableSize() const { return leftTableBgSpr->getContentSize(); }

void CCBLeftVillageView::revertButtonArrow() {
    // The flag starts false, so the first call selects side_button1 and side_button2 and the next
    // goes back to side_button3 and side_button4. Calls have to be paired with the slides, since
    // nothing here checks the list's position.
    arrowFlag_ = !arrowFlag_;
    ViewHelper::setControlButtonBg(leftBtn, engine::ControlState::Normal,
                                   villageUi(arrowFlag_ ? "side_button1.png" : "side_button3.png"));
    ViewHelper::setControlButtonBg(leftBtn, engine::ControlState::Highlighted,
                                   villageUi(arrowFlag_ ? "side_button2.png" : "side_button4.png"));
}

unsigned CCBLeftVillageView::numberOfCellsInTableView(engine::TableView*) { return static_cast<unsigned>(cellCount_); }

engine::Size CCBLeftVillageView::tableCellSizeForIndex(engine::TableView*, unsigned) {
    // Rows share the size of the cell background image, whatever their index.
    return GameCommon::getImageSize(villageUi(LeftViewCell::kBackground).c_str());
}

engine::Ref<engine::TableViewCell> CCBLeftVillageView::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // An index beyond the current types, possible when refresh has shortened the list, gives type
    // 0, which is none of the CELL_ types.
    const int type = idx < cellTypes_.size() ? cellTypes_[idx] : 0;
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (cell) {
        // A reused cell already holds a reminder under kCellTag, so it is given the new type
        // instead of a second child.
        if (auto* reminder = cell->getChildByTag<LeftViewCell>(kCellTag)) reminder->setType(type);
        return cell;
    }
    cell = engine::TableViewCell::create();
    if (engine::Ref<LeftViewCell> reminder = LeftViewCell::create(hud_, type)) {
        reminder->setAnchorPoint({0, 0});
        reminder->setPosition(0, 0);
        cell->addChild(reminder.get(), 0, kCellTag);
    }
    return cell;
}

void CCBLeftVillageView::leftBtnPressed(engine::Button*, unsigned) {
    // The tab does nothing while a guide is running, so the player can't slide the list in the
    // middle of it.
    if (GuideMgr::instance().isRunning()) return;
    if (buttonBars_) buttonBars_->showLeft();
}

void CCBLeftVillageView::update(float) {
    // The table is hidden once the list has slid left by its full width: at width 200 it shows at
    // x -199 and is hidden at -200.
    if (table_) table_->setVisible(getPositionX() > -leftTableBgSpr->getContentSize().width);
    // An empty list hides the whole view, tab included; a later update shows it again once the
    // count is above 0.
    if (cellCount_ == 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    countSpr->setVisible(true);
    const engine::Point at = leftBtn->getPosition();
    const engine::Size size = leftBtn->getContentSize();
    // The badge sits at a share of the tab's size from its position: a tab at (20, 200) sized 50
    // by 100 puts it at (30, 230).
    countSpr->setPosition(at.x + kBadgeShareX * size.width, at.y + kBadgeShareY * size.height);
    countLabel->setString(TextFormat::format("%d", {static_cast<long long>(cellCount_)}));
    if (!table_) return;
    for (int i = 0; i < cellCount_; ++i) {
        engine::TableViewCell* cell = table_->cellAtIndex(static_cast<unsigned>(i));
        // The table may have no cell for an index, for example when the count has grown since its
        // last reload.
        if (!cell) continue;
        if (auto* reminder = cell->getChildByTag<LeftViewCell>(kCellTag)) reminder->refreshValueLabel();
    }
}
