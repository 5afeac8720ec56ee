/*
 * Builds the server popup from the data ServerMgr holds and carries a pick through to the title
 * scene. The layout is made in three dependent steps, Facebook row, played servers, then the full
 * grid, each reading the visibility the earlier ones set. A press runs from the server button
 * through onPressed to changeServer, which either shows a placard or calls close; close updates
 * the tables if needed, saves, and hands the list to the scene. The chosen id is held here and
 * becomes ServerMgr's current server in close.
 */
#include "ccb/title/CCBServerList.h"

#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/title/CCBServerBtn.h"
#include "ccb/title/CCBTitle.h"
#include "core/Log.h"
#include "entry/TitleScene.h"
#include "net/update/ResFolderUpdate.h"
#include "net/update/ResUpdateHelper.h"
#include "net/update/ServerMgr.h"
#include "player/UserData.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/scroll/ScrollArrowLayer.h"

namespace {

// Null without a directory or past its end, which is how fillRow learns that a place is empty. The
// pointer leads into ServerMgr's own list, so use it at once and don't keep it.
const pb::PbServerInfo* serverAt(std::size_t index) {
    const pb::PbServerList* list = ServerMgr::instance().getServerList();
    if (!list || index >= static_cast<std::size_t>(list->list_size())) return nullptr;
    return &list->list(static_cast<int>(index));
}

std::size_t serverCount() {
    const pb::PbServerList* list = ServerMgr::instance().getServerList();
    return list ? static_cast<std::size_t>(list->list_size()) : 0;
}

}  // namespace

unsigned CCBServerList::rowsFor(std::size_t servers) {
    // Adding 2 before dividing by 3 rounds up: 7 servers give 9 / 3 = 3 rows, 6 give 8 / 3 = 2,
    // and none give 0.
    return static_cast<unsigned>((servers + kServersPerRow - 1) / kServersPerRow);
}

void CCBServerList::bind(engine::ScreenBindings& b) {
    b.member("lastLoginLabel", lastLoginLabel_);
    b.member("serverListLabel", serverListLabel_);
    b.member("historyLayer", historyLayer_);
    b.member("bgSpr", bgSpr_);
    b.member("fbLayer", fbLayer_);
    b.member("fbidLabel", fbidLabel_);
    b.member("fbiconSpr", fbiconSpr_);
    b.handler("onClosePressed", &CCBServerList::onClosePressed);
}

engine::Ref<CCBServerList> CCBServerList::create(int tag) {
    engine::Ref<CCBServerList> list = createView();
    if (!list) return nullptr;
    // Keep this order: the second step reads whether the Facebook layer is visible, and the third
    // also reads whether the last-login label is.
    list->initFacebookLayer();
    list->initLastLoginServerList();
    list->initServerList();
    list->setTag(tag);
    return list;
}

void CCBServerList::onLoadCompleted() {
    // The header's place is noted as loaded, before initLastLoginServerList moves it; that method
    // later lowers this saved point along with the labels.
    headerPosition_ = serverListLabel_->getPosition();
    chosenServerId_ = ServerMgr::instance().getCurServerID();
    if (const pb::PbHistoryServer* history = ServerMgr::instance().getLastServerIds()) {
        isDebugAccount_ = history->isdebugaccount();
    }
}

engine::Node* CCBServerList::getHistoryLayer() const { return historyLayer_; }

void CCBServerList::initFacebookLayer() {
    const std::string& name = UserData::instance()->getFacebookAccount();
    if (name.empty()) return;
    fbLayer_->setVisible(true);
    fbidLabel_->setString(name);
    const engine::Point at = fbidLabel_->getPosition();
    const float labelWidth = fbidLabel_->getContentSize().width;
    // The text is set before its width is read. With both nodes anchored at their centres the icon
    // then touches the text's left edge: a label at x 300, 100 wide, and an icon 40 wide give 300
    // - 50 - 20 = 230.
    fbiconSpr_->setPosition(at.x - labelWidth / 2 - fbiconSpr_->getContentSize().width / 2, at.y);
}

void CCBServerList::initLastLoginServerList() {
    const bool facebook = fbLayer_->isVisible();
    if (facebook) {
        const float drop = fbLayer_->getContentSize().height;
        for (engine::Node* node :
             {static_cast<engine::Node*>(lastLoginLabel_), static_cast<engine::Node*>(serverListLabel_)}) {
            node->setPosition(node->getPosition().x, node->getPosition().y - drop);
        }
        headerPosition_.y -= drop;
    }
    const pb::PbHistoryServer* history = ServerMgr::instance().getLastServerIds();
    const bool played = history && history->serverid_size() > 0;
    lastLoginLabel_->setVisible(played);
    // Without played servers the grid's header moves up into the place of the hidden last-login
    // label, which has already been lowered if the Facebook row is shown.
    serverListLabel_->setPosition(played ? headerPosition_ : lastLoginLabel_->getPosition());
    // These two scales fit a popup without played servers; initServerList replaces them when the
    // last-login label is visible.
    bgSpr_->setScaleY(facebook ? kScaleWithFacebook : kScaleAlone);
    if (!played) return;
    float x = 0, y = 0;
    int placed = 0;
    for (int id : history->serverid()) {
        const pb::PbServerInfo* info = ServerMgr::instance().getSereverInfo(id);
        // A played server that is no longer in the directory is skipped without leaving a gap,
        // because x and placed advance only after a button has been added.
        if (!info) continue;
        engine::Ref<CCBServerBtn> button = CCBServerBtn::create(*info);
        if (!button) continue;
        button->setButtonType(CCBServerBtn::BUTTON_TYPE_HISTORY);
        button->setParentView(this);
        button->setPosition(x, y);
        historyLayer_->addChild(button);
        // Columns start at 0, 0.29 and 0.58 of the view's width. After the third button x returns
        // to 0 and y drops by 100, so the fourth sits at (0, -100).
        x += kColumnShare * getContentSize().width;
        if (++placed % kServersPerRow == 0) {
            x = 0;
            y -= kRowHeight;
        }
    }
}

void CCBServerList::initServerList() {
    if (lastLoginLabel_->isVisible()) {
        bgSpr_->setScaleY(fbLayer_->isVisible() ? kScaleWithHistoryAndFacebook : kScaleWithHistory);
    }
    const engine::Size base = bgSpr_->getContentSize();
    // The table and its arrow layer are sized to the background as scaled, so the scale must be
    // final by this point.
    const engine::Size size(base.width * bgSpr_->getScaleX(), base.height * bgSpr_->getScaleY());
    engine::Ref<ScrollArrowLayer> arrows = ScrollArrowLayer::create(size);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, size);
    if (!arrows || !table) return;
    arrows->setDirection(engine::ScrollDirection::Vertical);
    table->setDirection(engine::ScrollDirection::Vertical);
    table->setDelegate(arrows.get());
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table->reloadData();
    arrows->setTable(table.get());
    // x is moved left by half the width, which puts the layer's left edge on that of a background
    // anchored at its middle.
    arrows->setPosition(bgSpr_->getPosition().x - size.width / 2, bgSpr_->getPosition().y);
    addChild(arrows);
    table_ = table.get();
}

unsigned CCBServerList::numberOfCellsInTableView(engine::TableView*) { return rowsFor(serverCount()); }

engine::Size CCBServerList::tableCellSizeForIndex(engine::TableView*, unsigned) {
    // The width comes from the Facebook layer even while that layer is hidden.
    return engine::Size(fbLayer_->getContentSize().width, kRowHeight);
}

engine::Ref<engine::TableViewCell> CCBServerList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    fillRow(cell.get(), idx);
    return cell;
}

void CCBServerList::fillRow(engine::TableViewCell* cell, unsigned row) {
    for (int k = 0; k < kServersPerRow; ++k) {
        const pb::PbServerInfo* info = serverAt(static_cast<std::size_t>(row) * kServersPerRow + k);
        // The column number doubles as the child tag, so a reused cell gives back its buttons by
        // tags 0 to 2. With 7 servers, row 2 asks for indexes 6, 7 and 8: the first is shown, and
        // buttons already present for the other two are hidden.
        auto* button = dynamic_cast<CCBServerBtn*>(cell->getChildByTag(k));
        if (button) {
            button->setVisible(info != nullptr);
            if (info) button->initButtonWithServerInfo(*info);
            continue;
        }
        // A missing button is made only when there is a server for it; a later reuse of the cell
        // for a fuller row adds it then.
        if (!info) continue;
        engine::Ref<CCBServerBtn> made = CCBServerBtn::create(*info);
        if (!made) continue;
        made->setAnchorPoint(engine::Point(0, 0));
        made->setPosition(k * kColumnShare * getContentSize().width, 0);
        made->setParentView(this);
        cell->addChild(made, 0, k);
    }
}

void CCBServerList::onPressed(engine::Node* sender) {
    auto* button = sender ? dynamic_cast<CCBServerBtn*>(sender->getParent()) : nullptr;
    if (!button) return;
    const int id = button->getServerInfo().serverid();
    engine::logDebug("CCBServerList::onPressed server id = %d", id);
    // The pick goes to the list named by the button's parent view, which both builders set to the
    // list that made the button.
    if (auto* list = dynamic_cast<CCBServerList*>(button->getParentView())) list->changeServer(id);
}

void CCBServerList::changeServer(int serverId) {
    // The id is noted before the checks, so it also changes for a pick that is then refused;
    // ServerMgr's current server changes only in close.
    chosenServerId_ = serverId;
    ServerMgr& servers = ServerMgr::instance();
    const pb::PbServerInfo* info = servers.getSereverInfo(serverId);
    if (!info) {
        engine::log("CCBServerList::changeServer no server %d", serverId);
        return;
    }
    // In the button's numbering test is 0 and maintenance 1, so one comparison covers both, while
    // 2 (good) and above go on to close.
    if (info->status() <= ServerMgr::SERVER_STATUS_MAINTENANCE && !isDebugAccount_) {
        // showPlacardView reads the message and address back from ServerMgr, so both are stored
        // before it is called.
        servers.setMessage(info->message());
        servers.setReqUrl(info->requrl());
        if (CCBTitle* title = titleView()) title->showPlacardView();
        return;
    }
    close();
}

bool CCBServerList::close() {
    ServerMgr& servers = ServerMgr::instance();
    servers.setCurServerID(chosenServerId_);
    // doUpdateTable runs only if checkFile reports true for the local table version. If the update
    // fails, the method returns before save and closeView, and the popup stays.
    if (servers.checkFile(ServerMgr::Kind::Table, ResUpdateHelper::instance().getTableLocalVersion()) &&
        !doUpdateTable()) {
        engine::log("doUpdateTable fail .....");
        return false;
    }
    servers.save();
    closeView();
    return true;
}

void CCBServerList::closeView() {
    // Nothing happens unless the list is a direct child of a TitleScene, so it must have been
    // added to the scene before a server is chosen.
    if (auto* scene = dynamic_cast<TitleScene*>(getParent())) scene->removeServerListViewAndGoNext(this);
}

CCBTitle* CCBServerList::titleView() const {
    auto* scene = dynamic_cast<TitleScene*>(getParent());
    return scene ? scene->getTitleView() : nullptr;
}

bool CCBServerList::doUpdateTable() {
    ResUpdateHelper& helper = ResUpdateHelper::instance();
    // A version of 0 or less means no tables are unpacked yet, so the folder is made and the
    // bundled archive unzipped first. The version is read again below because that step may have
    // changed it.
    if (helper.getTableLocalVersion() <= 0) {
        if (!FileUtil::makeDir(RandomReaderMgr::instance().getTableDir())) return false;
        if (helper.unzipTable() != 0) return false;
    }
    const int local = helper.getTableLocalVersion();
    std::vector<int> versions;
    ServerMgr::instance().getTableFileUpdateList(versions, local);
    return doUpdateRes(versions, local, kTableDeltaFormat, false);
}

bool CCBServerList::doUpdateRes(const std::vector<int>& versions, int from, const char* format, bool art) {
    if (versions.empty()) return true;
    std::vector<ResFolderUpdate::Package> packages;
    // Each package leads from the version before it, so the order of the versions matters: from 5
    // with versions 6 and 8 the names are delta_table_5_6.zip and delta_table_6_8.zip. An empty
    // list counts as success.
    int previous = from;
    for (int version : versions) {
        packages.push_back(
            {TextFormat::format(format, {static_cast<long long>(previous), static_cast<long long>(version)}),
             ResFolderUpdate::Kind::Delta});
        previous = version;
    }
    const ServerMgr& servers = ServerMgr::instance();
    const RandomReaderMgr& folders = RandomReaderMgr::instance();
    ResFolderUpdate update(FileUtil::getWritableRoot(), this);
    const int result = update.run(art ? folders.getArtDir() : folders.getTableDir(),
                                  art ? servers.getArtRes() : servers.getTableRes(), packages);
    if (result != ResFolderUpdate::kOk) engine::log("CCBServerList::doUpdateRes result = %d", result);
    return result == ResFolderUpdate::kOk;
}

void CCBServerList::onClosePressed(engine::Button*, unsigned) {
    // The account name is cleared so that a list opened later doesn't show the Facebook row for
    // it. Leaving this way makes no server current and saves nothing.
    UserData::instance()->setFacebookAccount("");
    doExitAction(nullptr);
}
