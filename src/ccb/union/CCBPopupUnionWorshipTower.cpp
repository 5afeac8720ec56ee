/*
 * Drives the tower popup, where a scrolling table draws the storeys over three parallax background
 * layers. initWithParent copies the rooms, builds the layers and the table from them, then asks
 * the server for the reached level and the player limit. The reply comes to handleNetworkData,
 * which stores both numbers and redraws the table through reloadAndScroll. Rows take their state
 * from getRoomStatus, so a change of currentLevel_ or levelLimit_ shows once the table reloads. A
 * storey's button comes back through upgradeWorshipTower, and a confirmed build ends in a second
 * reply that moves currentLevel_.
 */
#include "ccb/union/CCBPopupUnionWorshipTower.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/skill/CCBPopupHelper.h"
#include "ccb/union/CCBPopupInfoView.h"
#include "ccb/union/CCBTower.h"
#include "ccb/union/UnionViewText.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

using unionui::format;
using unionui::text;

namespace {

// The tower's page of the help pictures.
constexpr int kHelpPage = 15;
constexpr const char* kReceiver = "CCBPopupUnionWorshipTower";
constexpr engine::Color3B kHelperStroke{51, 29, 0};
constexpr engine::Color3B kHonorStroke{67, 0, 0};
// Fractions of the table's vertical offset that the layers take: with the table at -300 they stand
// at -30, -60 and -90.
constexpr float kFarSpeed = 0.1f;
constexpr float kMiddleSpeed = 0.2f;
constexpr float kNearSpeed = 0.3f;
}  // namespace

void CCBPopupUnionWorshipTower::bind(engine::ScreenBindings& b) {
    // The strings are lookup names for the screen's nodes and handlers, so their spelling,
    // "scrollowView1" included, has to stay in step with the screen file.
    b.member("towerLayer", towerLayer);
    b.member("honorLabel", honorLabel);
    b.member("titleLabel", titleLabel);
    b.member("scrollowView1", scrollowView1);
    b.member("scrollowView2", scrollowView2);
    b.member("scrollowView3", scrollowView3);
    b.member("helperBut", helperBut);
    b.handler("openHelperView", &CCBPopupUnionWorshipTower::openHelperView);
    b.handler("onBackPressed", &CCBPopupUnionWorshipTower::onBackPressed);
}

void CCBPopupUnionWorshipTower::onLoadCompleted() {
    ViewHelper::setControlButtonTitle(helperBut, text("HELPER_INFO_1"), engine::colors::white, kHelperStroke, 28,
                                      unionui::kStrokeWidth);
    ViewHelper::addBackground(this);
}

void CCBPopupUnionWorshipTower::initWithParent(CCBVillage* village) {
    parent_ = village;
    // Baseline for the first upgrade message; getCombatPowerChangeDesc subtracts it from the power
    // after the upgrade.
    combatPower_ = UserData::instance()->getTeamCombatPower();
    ViewHelper::initTitleWith(titleLabel, text("UNION_INFO_8").c_str());
    refreshHonor();
    // Must come before the backgrounds and the table: initBackground multiplies the number of
    // rooms by the row height, and reloadData asks for the number of rows.
    setRooms(UnionMgr::instance()->getAllTower());
    initBackground(scrollowView1, "corps_bg7.png", false);
    initBackground(scrollowView2, "corps_bg6.png", true);
    initBackground(scrollowView3, "corps_bg5.png", true);
    table_ = engine::TableView::create(this, towerLayer->getContentSize());
    if (table_) {
        table_->setDirection(engine::ScrollDirection::Vertical);
        table_->setDelegate(this);
        table_->setVerticalFillOrder(engine::TableFillOrder::TopDown);
        table_->setAnchorPoint({0, 0});
        table_->setPosition(0, 0);
        towerLayer->addChild(table_.get());
        // This first draw still uses level 0 and limit 0. The reply to the request below brings
        // the real numbers and draws the rows again.
        table_->reloadData();
    }
    ViewHelper::startLoading();
    Network::instance()->requestShowUnionSacifice();
}

// The far layer is one picture high; the nearer ones run the tower's height, their picture mirrored on the right.
void CCBPopupUnionWorshipTower::initBackground(engine::ScrollView* view, const char* picture, bool mirrored) {
    // The layers follow the table in scrollViewDidScroll and must not be dragged on their own.
    view->setTouchEnabled(false);
    const std::string path = GameCommon::getCcbResroucePath("union", picture);
    const engine::Size pictureSize = GameCommon::getImageSize(path.c_str());
    const float width = view->getViewSize().width;
    // The container's height is what the layer can scroll over, not the picture's size: ten rooms
    // give 10 * 302 = 3020 for a mirrored layer.
    const float height = mirrored ? static_cast<float>(rooms_.size()) * kRowHeight : pictureSize.height;
    engine::Ref<engine::Layer> container = engine::Layer::create();
    container->setContentSize(engine::Size(width, height));
    if (engine::Sprite* left = ViewHelper::addImageTo(container.get(), path, {0, 0})) left->setAnchorPoint({0, 0});
    if (mirrored) {
        // Placed by its left edge at the view's width less the picture's, so the mirrored copy
        // ends flush with the right side.
        if (engine::Sprite* right = ViewHelper::addImageTo(container.get(), path, {width - pictureSize.width, 0})) {
            right->setAnchorPoint({0, 0});
            right->setFlipX(true);
        }
    }
    view->setContainer(container.get());
}

void CCBPopupUnionWorshipTower::refreshHonor() {
    // The label keeps no link to the honour value, so this has to run again after a change, as the
    // upgrade reply does.
    ViewHelper::setLabelProperty(
        honorLabel,
        TextFormat::format("%s：%d",
                           {text("CURRENCY_TYPE_4"), static_cast<long long>(UserData::instance()->status().honor)})
            .c_str(),
        unionui::kTitleColour, kHonorStroke, 28, unionui::kStrokeWidth);
}

// A city without its worship building locks the next storey by the building.
int CCBPopupUnionWorshipTower::getRoomStatus(int level) const {
    // The checks run from special to general and the first match wins. The base comes first, so
    // level 0 is ROOM_BASE even while it is also the reached level, and a building lock hides a
    // player lock when both hold.
    if (level == 0) return ROOM_BASE;
    const UnionCityData* city = UnionMgr::instance()->getCurUnionData();
    const UnionBuilding* building = city ? city->getBuildingData(kWorshipBuilding) : nullptr;
    const int next = currentLevel_ + 1;
    if (!building && level == next) return ROOM_BUILDING_LOCKED;
    // Highest storey the building's level allows, or -1 without a building. As next is one above
    // currentLevel_, the test below comes down to next > max: with level 3 reached, a max of 3
    // locks storey 4 and a max of 5 lets it through.
    const int max = building ? UnionMgr::instance()->getMax(kMaxLevelSystem, building->level) : -1;
    if (level > std::max(max, currentLevel_) && level == next) return ROOM_BUILDING_LOCKED;
    // Storey n needs player level n + levelLimit_. With a limit of 20, a player at 24 has 24 - 20
    // = 4, which is less than 5, so storey 5 stays locked until level 25. CCBTower prints the same
    // sum as the reason.
    if (UserData::instance()->status().level - levelLimit_ < level && level == next) return ROOM_PLAYER_LOCKED;
    if (level == currentLevel_) return ROOM_CURRENT;
    if (level == next) return ROOM_NEXT;
    if (level > next) return ROOM_ABOVE;
    return ROOM_BUILT;
}

// --- the storeys ---------------------------------------------------------------------------------------------------

unsigned CCBPopupUnionWorshipTower::numberOfCellsInTableView(engine::TableView*) {
    // One row more than there are rooms, for the base at level 0.
    return static_cast<unsigned>(rooms_.size()) + 1;
}

engine::Size CCBPopupUnionWorshipTower::tableCellSizeForIndex(engine::TableView* table, unsigned idx) {
    // The top row is lower than the others; reloadAndScroll repeats this layout in its arithmetic,
    // so the two must change together.
    return engine::Size(table->getViewSize().width, idx == 0 ? kTopRowHeight : kRowHeight);
}

engine::Ref<engine::TableViewCell> CCBPopupUnionWorshipTower::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    // A reused cell already carries its storey under kTowerTag, so a view is created just for new
    // cells. Whatever an earlier row left on the storey is reset by initWithIndex.
    if (!cell) {
        cell = engine::TableViewCell::create();
        if (engine::Ref<CCBTower> storey = CCBTower::createView()) cell->addChild(storey.get(), 0, kTowerTag);
    }
    auto* storey = dynamic_cast<CCBTower*>(cell->getChildByTag(kTowerTag));
    if (!storey) {
        engine::log("CCBPopupUnionWorshipTower::tableCellAtIndex error idx = %u", idx);
        return cell;
    }
    // Row 0 is the highest level: with 10 rooms, row 0 gives level 10 and row 10 gives level 0.
    // This is the inverse of rowOfLevel and relies on rooms being numbered from 1 without gaps.
    const int level = static_cast<int>(rooms_.size()) - static_cast<int>(idx);
    storey->initWithIndex(level, getRoomStatus(level), this);
    updateChildrenTouchPriority();
    return cell;
}

void CCBPopupUnionWorshipTower::scrollViewDidScroll(engine::ScrollView* view) {
    // table_ is still null while the table is being created, and other scroll views may report
    // here too; neither may move the layers.
    if (!table_ || view != table_.get()) return;
    const float y = table_->getContentOffset().y;
    // Offsets are negative while the view stands above the bottom, so a value over -220 means too
    // far down. The table is put back to the limit, which keeps the lowest 220 points out of
    // sight, and this call leaves the layers alone.
    if (y > kScrollLimit) {
        table_->setContentOffset({table_->getContentOffset().x, kScrollLimit});
        return;
    }
    auto move = [](engine::ScrollView* layer, float to) { layer->setContentOffset({layer->getContentOffset().x, to}); };
    // The far layer stops at kFarLimit because it is just one picture high: from a table offset of
    // -900 upwards in the tower it stays at -90, while the other two go on.
    move(scrollowView1, std::max(y * kFarSpeed, kFarLimit));
    move(scrollowView2, y * kMiddleSpeed);
    move(scrollowView3, y * kNearSpeed);
}

// Shows the next storey at the top: the rows run from the highest level down, so the storey to build is the row
// above the reached level's.
void CCBPopupUnionWorshipTower::reloadAndScroll() {
    if (!table_) return;
    table_->reloadData();
    const int levels = static_cast<int>(rooms_.size());
    // With the tower complete there is no next storey, so min picks the highest one and row 0. The
    // clamp keeps an odd level from the server within the table.
    const int row = std::clamp(rowOfLevel(std::min(currentLevel_ + 1, levels)), 0, levels);
    // Distance from the top of the content to the row's upper edge. With 10 rooms and level 3
    // reached, storey 4 is row 6 and starts at 150 + 5 * 302 = 1660.
    const float top = row == 0 ? 0 : kTopRowHeight + static_cast<float>(row - 1) * kRowHeight;
    // Offset at which the very top of the content shows; adding the row's distance brings that row
    // to the upper edge. For a view 800 high and content of 3170 it is -2370, so row 6 lands at
    // -710. Near the base the sum can pass kScrollLimit, hence the min.
    const float lowest = table_->getViewSize().height - table_->getContentSize().height;
    table_->setContentOffset({0, std::min(lowest + top, kScrollLimit)});
    updateChildrenTouchPriority();
}

void CCBPopupUnionWorshipTower::setDataForTest() {
    // Stands in for the server's two numbers: nothing built, and storey 1 open from player level
    // 21.
    currentLevel_ = 0;
    levelLimit_ = 20;
    if (table_) table_->reloadData();
}

// --- building ------------------------------------------------------------------------------------------------------

void CCBPopupUnionWorshipTower::upgradeWorshipTower(CCBTower* storey) {
    if (!storey) return;
    // The storey supplies just its level; cost and bonuses are looked up here, and a level without
    // data is logged and dropped.
    auto room = rooms_.find(storey->getLevel());
    if (room == rooms_.end()) return engine::log("upgradeWorshipTower: no data for level %d", storey->getLevel());
    const UnionSacrificeData& data = *room->second;
    engine::Node* parent = getParent();
    // Building is offered for ROOM_NEXT alone. The reached storey and a locked one fall through to
    // the info popup, whose text depends on whether the storey is the reached one.
    if (storey->getStatus() == ROOM_NEXT) {
        const std::string message =
            format("UNION_INFO_6", {static_cast<long long>(data.honor)}) + "\n" + data.getDec(false);
        engine::Ref<CCBPopupConfirmView> dialog =
            CCBPopupConfirmView::createView(message.c_str(), text("OK").c_str(), nullptr,
                                            text("CONFIRM_INFO_3").c_str(), nullptr, text("CANCEL").c_str());
        if (!dialog) return;
        // The dialog is a child of this popup's parent, so it can outlive the popup. The weak
        // reference lets a late answer merely remove the dialog, and the dialog is captured as a
        // raw pointer because a Ref in its own handler would keep it alive.
        engine::Weak<CCBPopupUnionWorshipTower> alive(this);
        CCBPopupConfirmView* asked = dialog.get();
        dialog->setHandler([alive, asked](int code) {
            if (alive)
                alive->confirmTouched(code, asked);
            else
                asked->removeFromParent();
        });
        if (parent) parent->addChild(dialog.get());
        return;
    }
    engine::Ref<CCBPopupInfoView> info = CCBPopupInfoView::createView();
    if (!info) return;
    const bool current = storey->getStatus() == ROOM_CURRENT;
    info->initWithInfo(data.getDec(current).c_str(), text("UNION_INFO_7").c_str());
    if (parent) parent->addChild(info.get());
}

void CCBPopupUnionWorshipTower::confirmTouched(int result, CCBPopupConfirmView* view) {
    if (!view) return;
    // Holds the dialog until the end of the method, since removeFromParent may drop the last other
    // reference to it.
    engine::Ref<CCBPopupConfirmView> keep(view);
    if (result == kConfirm) {
        ViewHelper::startLoading();
        // No level is sent; the storey reached is read from the reply, and currentLevel_ stays
        // unchanged until then.
        Network::instance()->requestUpgradeUnionSacifice();
    }
    view->removeFromParent();
}

std::string CCBPopupUnionWorshipTower::getCombatPowerChangeDesc() {
    // Reports the change since the last call and then moves the baseline, so a second call in a
    // row gives (+0). From 1200 to 1350 it adds a green (+150), from 1350 to 1300 a red (-50).
    const int now = UserData::instance()->getTeamCombatPower();
    std::string line = format("TEAM_COMBAT_POWER_INFO", {static_cast<long long>(now)});
    const int change = now - combatPower_;
    if (change >= 0)
        line +=
            GameCommon::createColorString(TextFormat::format("(+%d)", {static_cast<long long>(change)}), "0x00ff00");
    else
        line +=
            GameCommon::createColorString(TextFormat::format("(-%d)", {static_cast<long long>(-change)}), "0xFF0000");
    combatPower_ = now;
    return line;
}

// A level list shorter than the level and the limit is ignored.
void CCBPopupUnionWorshipTower::handleNetworkData(pb::Result* result) {
    if (!result) return;
    if (result->cmd() == pb::CmdTypeUnionSacificeShow) {
        pb::PbNumArray numbers;
        if (!reply::take(*result, numbers, kReceiver, reply::Busy::kHide)) return;
        if (numbers.num_size() < 2) return engine::log("CCBPopupUnionWorshipTower: short tower reply");
        currentLevel_ = numbers.num(0);
        levelLimit_ = numbers.num(1);
        return reloadAndScroll();
    }
    // Replies to other commands are ignored.
    if (result->cmd() != pb::CmdTypeUnionSacificeUpgrade) return;
    pb::NumCmdObj level;
    if (!reply::take(*result, level, kReceiver, reply::Busy::kHide)) return;
    GameSound::instance()->playSound(static_cast<SOUND_ID>(GameMusic::instance()->getMusicIDBy(5, kBuildSoundKey)));
    // Kept before the overwrite, because both the level line and the bonus comparison need the old
    // and the new level.
    const int old = currentLevel_;
    currentLevel_ = level.numvalue();
    std::string message = format("UNION_INFO_9", {static_cast<long long>(old), static_cast<long long>(currentLevel_)}) +
                          "\n" + getCombatPowerChangeDesc() + "\n";
    const UnionSacrificeData* now = UnionMgr::instance()->getUnionSacrificeData(currentLevel_);
    const UnionSacrificeData* before = UnionMgr::instance()->getUnionSacrificeData(old);
    if (now) message += GameCommon::createColorString(now->getPropertyCompareString(before), "0x00ff00");
    ViewHelper::showZNToastText(message);
    refreshHonor();
    // The built storey becomes the reached one and the storey above it the next, so the rows need
    // new states and the view a new position.
    reloadAndScroll();
    GuideMgr::instance().sendAnalyticsGuideEventAll("祭祀塔升级成功");
}

void CCBPopupUnionWorshipTower::openHelperView(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    engine::Ref<CCBPopupHelper> help = CCBPopupHelper::createView();
    // The help is added beside this popup, under the same parent, so without a parent there is
    // nowhere to show it.
    if (!help || !getParent()) return;
    help->setImageBy(kHelpPage);
    getParent()->addChild(help.get());
}

void CCBPopupUnionWorshipTower::onBackPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    close();
}

void CCBPopupUnionWorshipTower::close() {
    // The village closes the views it opened; without one the popup takes itself off the scene.
    if (parent_)
        parent_->closeView(this);
    else
        removeFromParent();
}
