/*
 * Runs the town's tips board, where a column of catalogue buttons picks what one shared table
 * shows: achievements, tips or rankings, with a picture page in the table's place for a fourth
 * type. A tap goes through swapTip to handleTabAction, which stores the catalogue and arranges the
 * panels; the table callbacks then go by its type and the selected sub-tab. Achievements and
 * rankings are requested when first needed, and handleNetworkResult keeps the replies and redraws
 * when they match the open type. The screen has to be loaded before initWith runs, and the table
 * has to exist before the first tab opens.
 */
#include "ccb/tips/CCBPopupDailyTipsView.h"

#include <algorithm>
#include <memory>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/platform/ZNWebView.h"
#include "app/scene/SceneMgr.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/runnings/RunningsScene.h"
#include "ccb/tips/AchievementCell.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "ccb/tips/CCBRankCell.h"
#include "ccb/tips/TipCell.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/reward/AchievementDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/union/UnionMgr.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kReceiver = "CCBPopupDailyTipsView";
constexpr const char* kDailyFolder = "daily";
constexpr engine::Color3B kCaptionColor{255, 239, 129};
constexpr engine::Color3B kSubTabStroke{49, 20, 0};
constexpr engine::Color3B kButtonStroke{67, 0, 0};
constexpr engine::Color4B kClear{0, 0, 0, 0};
constexpr float kSubTabTitleSize = 30;
constexpr float kTabTitleSize = 28;
constexpr float kHeaderSize = 24;
constexpr float kPictureTextSize = 24;
constexpr float kPictureButtonSize = 28;
// openUrl subtracts from this height to turn a y counted upwards from the bottom into the distance
// from the top that the web view is given.
constexpr float kDesignHeight = 640;
// These two bases are added to a sub-tab button's tag to form the number at the end of its
// TIPS_VIEW_INFO_ text key, so a change to the tags also changes which captions are read.
constexpr int kAchievementSubTabKey = 5;
constexpr int kRankingSubTabKey = 7;

std::string text(const std::string& key) { return Language::instance()->getText(key.c_str(), ""); }

std::string number(int n) { return TextFormat::format("%d", {static_cast<long long>(n)}); }

// The two trailing spaces keep a second reward apart from the first when showSuccessInfo joins
// them. The name "Coin" with 50 gives "Coin+50  ", shown in green.
std::string colored(const std::string& name, int amount) {
    return GameCommon::createColorString(TextFormat::format("%s+%d  ", {name, static_cast<long long>(amount)}),
                                         "0x00ff00");
}

// A parameter the caller leaves out is sent as -1, so the skills jump sends -1 twice. The action
// manager takes ownership of the action.
void post(int type, int first = -1, int second = -1) {
    auto action = std::make_unique<Action>(type);
    action->iParam1 = first;
    action->iParam2 = second;
    ActionManager::instance()->addAction(std::move(action));
}

void logUnlinked(int jumpId) { engine::logDebug("TipCell::actionJump actoinID=%d 未关联", jumpId); }

// The jump's system, once the board has gone: nothing of the board is used here.
void openJumpTarget(CCBVillage& town, int jumpId) {
    using Board = CCBPopupDailyTipsView;
    const int city = Village::instance()->getVillageId();
    switch (jumpId) {
        case Board::kJumpChapters:
        case Board::kJumpChaptersToo:
            return post(ACTION_OPEN_CHAPTER_SELECT, city, CCBVillage::kNormalChapters);
        case Board::kJumpEliteChapters:
            return post(ACTION_OPEN_CHAPTER_SELECT, city, CCBVillage::kEliteChapters);
        case Board::kJumpMissions:
            return post(ACTION_OPEN_MISSION_LIST, 1);
        case Board::kJumpUnionTraining:
            // The training house is opened for the player's own union, so its id has to be set
            // first. The "Kept" jump further down opens the same view with whatever union id
            // UnionMgr already holds.
            UnionMgr::instance()->setEnterUnionId(UserData::instance()->getUnionId());
            return town.openUnionTrainingHouseView(nullptr);
        // The equipment jumps pass 1 and 2 as the job, as the tips table has always meant them.
        case Board::kJumpEquipmentFirst:
            return post(ACTION_OPEN_EQUIPMENT, 1);
        case Board::kJumpEquipmentSecond:
            return post(ACTION_OPEN_EQUIPMENT, 2);
        case Board::kJumpSkills:
            return post(ACTION_OPEN_SKILLS);
        case Board::kJumpWorshipTower:
            return town.openUnionWorshipTowerView();
        case Board::kJumpTeam:
            return post(ACTION_OPEN_TEAM_SELECT, 0);
        case Board::kJumpPetEquip:
            return town.openEquipPetView();
        case Board::kJumpAlchemy:
            return town.openAlchemyView();
        case Board::kJumpBoardGame:
        case Board::kJumpBoardGameToo:
            return town.gotoRunnings();
        case Board::kJumpUnionTrainingKept:
            return town.openUnionTrainingHouseView(nullptr);
        case Board::kJumpUnionCheckIn:
            return town.openUnionCheckInView();
        case Board::kJumpActivity:
            return town.openActivityView();
        case Board::kJumpArena:
            ViewHelper::startLoading();
            return Network::instance()->requestOpenArenaView();
        case Board::kJumpFriends:
            // Friends and the world boss log the same "not linked" line as the unlinked ids, yet
            // they still open their screens. The log line alone therefore does not mean that
            // nothing was opened.
            logUnlinked(jumpId);
            return post(ACTION_OPEN_FRIENDS);
        case Board::kJumpWorldBoss:
            logUnlinked(jumpId);
            return town.openWorldBossView();
        case Board::kJumpCheckIn:
            return town.checkIn();
        case Board::kJumpVip:
            return town.openVipView();
        case Board::kJumpUnlinked12:
        case Board::kJumpUnlinked14:
        case Board::kJumpUnlinked20:
        case Board::kJumpUnlinked24:
        case Board::kJumpUnlinked26:
        case Board::kJumpUnlinked29:
            return logUnlinked(jumpId);
        default:
            return;
    }
}

}  // namespace

engine::Ref<CCBPopupDailyTipsView> CCBPopupDailyTipsView::createView() {
    return ::createView<CCBPopupDailyTipsView>({{kAlternateClass, CCBPopupDailyTipsViewLoader::loader()}});
}

// initWith uses nodes that are bound while the screen loads, such as tableLayer and titleLabel, so
// it can run only on a finished view. The result is null when the screen could not be created.
engine::Ref<CCBPopupDailyTipsView> CCBPopupDailyTipsView::create(CCBVillage* town) {
    engine::Ref<CCBPopupDailyTipsView> board = createView();
    if (board) board->initWith(town);
    return board;
}

// The web view belongs to the ZNWebView singleton and is no child of the board, so it would stay
// on the screen when the board is destroyed by a path other than onClose, such as a jump.
CCBPopupDailyTipsView::~CCBPopupDailyTipsView() { ZNWebView::instance()->removeWebView(); }

// The strings are the names used by the screen file and have to match it letter by letter.
// onLoadCompleted and initWith count on these nodes being bound.
void CCBPopupDailyTipsView::bind(engine::ScreenBindings& b) {
    b.member("buttonLayer", buttonLayer);
    b.member("tableLayer", tableLayer);
    b.member("tapButtonNode", tapButtonNode);
    b.member("rankNode", rankNode);
    b.member("bottomNode", bottomNode);
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("label3", label3);
    b.member("label4", label4);
    b.member("label5", label5);
    b.member("my_label1", my_label1);
    b.member("my_label2", my_label2);
    b.member("my_label3", my_label3);
    b.member("my_label4", my_label4);
    b.member("my_label5", my_label5);
    b.member("titleLabel", titleLabel);
    b.member("lineSpr", lineSpr);
    b.member("bigMap", bigMap);
    b.member("bigMapSpr", bigMapSpr);
    b.member("decLabel", decLabel);
    b.member("bigMapBut", bigMapBut);
    b.member("bgSpr1", bgSpr1);
    b.member("expPercentLabel1", expPercentLabel1);
    b.member("expValueBar1", expValueBar1);
    b.member("levelLabel1", levelLabel1);
    b.member("scrollLayer", scrollLayer);
    b.member("startGameBtn", startGameBtn);
    b.member("teamIconLayer1", teamIconLayer1);
    b.handler("onClose", &CCBPopupDailyTipsView::onClose);
    b.handler("swapTip", &CCBPopupDailyTipsView::swapTip);
    b.handler("tapAction", &CCBPopupDailyTipsView::tapAction);
    b.handler("onClickGoto", &CCBPopupDailyTipsView::onClickGoto);
}

// n counts from 1 to 5 like the label names, not from 0; a number outside that range gives null.
// getOwnLabel follows the same rule for the player's own row.
engine::Label* CCBPopupDailyTipsView::getHeader(int n) const {
    engine::Label* const labels[] = {label1, label2, label3, label4, label5};
    return n >= 1 && n <= 5 ? labels[n - 1] : nullptr;
}

engine::Label* CCBPopupDailyTipsView::getOwnLabel(int n) const {
    engine::Label* const labels[] = {my_label1, my_label2, my_label3, my_label4, my_label5};
    return n >= 1 && n <= 5 ? labels[n - 1] : nullptr;
}

engine::Node* CCBPopupDailyTipsView::getNode(const std::string& name) const {
    if (name == "tapButtonNode") return tapButtonNode;
    if (name == "rankNode") return rankNode;
    if (name == "bottomNode") return bottomNode;
    if (name == "bigMap") return bigMap;
    if (name == "tableLayer") return tableLayer;
    if (name == "buttonLayer") return buttonLayer;
    return nullptr;
}

// --- set-up -----------------------------------------------------------------------------------------------------

void CCBPopupDailyTipsView::onLoadCompleted() {
    ViewHelper::addBackground(this);
    // These panels belong to certain catalogue types, so they stay hidden until handleTabAction
    // shows those the opened tab needs.
    for (engine::Node* node : {tapButtonNode, bottomNode, rankNode}) node->setVisible(false);
    for (int k = 1; k <= 5; ++k) {
        // The keys count from 0 while the labels count from 1: label1 reads TIPS_VIEW_INFO_10 and
        // label5 reads TIPS_VIEW_INFO_14. The player's own labels get the same caption here mainly
        // as a placeholder with the right font and colours, since refreshMyRankView later replaces
        // their text.
        const std::string caption = text(TextFormat::format("TIPS_VIEW_INFO_1%d", {static_cast<long long>(k - 1)}));
        for (engine::Label* label : {getHeader(k), getOwnLabel(k)})
            ViewHelper::setLabelProperty(label, caption.c_str(), kCaptionColor, engine::colors::black, kHeaderSize, 2);
    }
}

// The order matters. The tips file is loaded first because setButtons reads the catalogues from
// it, and setButtons comes last because it opens a tab at once, which resizes and reloads the
// table and needs initialTableY_. A null town is tolerated: jumps then do nothing and onClose
// removes the board itself.
void CCBPopupDailyTipsView::initWith(CCBVillage* town) {
    TipsDataMgr::instance().loadFromFile();
    AchievementDataMgr::instance().loadFromFile();
    town_ = town;
    const engine::Size row =
        GameCommon::getImageSize(GameCommon::getCcbResroucePath(kDailyFolder, "daily_daily_car.png").c_str());
    // Rows take their size from the row picture, with the width scaled and some height added, so a
    // new picture changes the layout of achievement and tip rows. Ranking rows use this width with
    // a height of their own.
    cellSize_ = {kRowWidthShare * row.width, row.height + kRowExtraHeight};
    const engine::Size area = tableLayer->getContentSize();
    table_ = engine::TableView::create(this, {area.width - kTableMargin, area.height - kTableMargin});
    table_->setDirection(engine::ScrollDirection::Vertical);
    table_->setDelegate(this);
    table_->setPosition(kTableInset, kTableInset);
    table_->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    tableLayer->addChild(table_.get());
    // The ranking tab lifts the table above bottomNode. The resting height is kept so that each
    // tab sets its position from this value and the lifts do not add up.
    initialTableY_ = table_->getPositionY();
    ViewHelper::initTitleWith(titleLabel, text("DAILY_TIPS_VIEW_01").c_str());
    setButtons();
}

// Buttons are laid out from the top of the container downwards, each hung by its top left corner.
// With three catalogues the container is three steps high and the buttons hang at three, two and
// one steps. A button that cannot be made is skipped without moving y, so the next one takes its
// place. Without catalogues the column stays empty and no tab is opened.
void CCBPopupDailyTipsView::setButtons() {
    buttonLayer->removeAllChildren();
    buttons_.clear();
    column_ = nullptr;
    const std::vector<Daily_Catelogy>& catalogues = TipsDataMgr::instance().getAllTipsCatalogy();
    if (catalogues.empty()) return;
    const float width = buttonLayer->getContentSize().width;
    const float height = kButtonStep * static_cast<float>(catalogues.size());
    engine::Ref<engine::LayerColor> container = engine::LayerColor::create(kClear, width, height);
    const std::string normal = GameCommon::getCcbResroucePath(kDailyFolder, "daily_icontab2.png");
    const std::string selected = GameCommon::getCcbResroucePath(kDailyFolder, "daily_icontab1.png");
    // The button keeps this callback, and the board's layer keeps the button. A strong reference
    // would close that circle and keep the board alive for good; the weak one also turns a late
    // tap into nothing once the board has gone.
    engine::Weak<CCBPopupDailyTipsView> alive(this);
    engine::Button* first = nullptr;
    float y = height;
    for (const Daily_Catelogy& catalogue : catalogues) {
        engine::Ref<engine::Button> button =
            ViewHelper::createControlButton(normal, selected, "  ", kTabTitleSize, engine::colors::white,
                                            engine::colors::black, 2, [alive](engine::Object* sender, unsigned event) {
                                                if (alive) alive->swapTip(sender, event);
                                            });
        if (!button) continue;
        ViewHelper::setControlButtonBg(button.get(), engine::ControlState::Selected, selected);
        button->setAnchorPoint({0, 1});
        button->setPosition(0, y);
        // The tag carries the catalogue id: swapTip reads it back and passes it to
        // handleTabAction.
        button->setTag(catalogue.catalogue_ID);
        const engine::Size size = button->getContentSize();
        const std::string icon =
            TextFormat::format("dailyicon_%d.png", {static_cast<long long>(catalogue.iconNumber())});
        if (engine::Ref<engine::Sprite> sprite = ViewHelper::createSpriteWithFileUsingRandomReader(icon)) {
            sprite->setPosition(size.width / 2, size.height / 2);
            button->addChild(sprite.get());
        }
        container->addChild(button.get());
        engine::logDebug("====== catalogue_ID = %d, catalogue_name = %s", catalogue.catalogue_ID,
                         catalogue.catalogue_name.c_str());
        buttons_[catalogue.catalogue_ID] = button.get();
        // Kept apart from the map so that the reward lesson and setCurButtonTo can open the
        // achievements without knowing their catalogue id. Should several catalogues have this
        // type, the last one is kept.
        if (catalogue.type() == kTypeAchievements) achievementButton_ = button.get();
        if (!first) first = button.get();
        y -= kButtonStep;
    }
    // A pending lesson decides which tab opens first; otherwise it is the topmost button. If the
    // lesson's catalogue has no button, initial is null and no tab is opened.
    GuideMgr& guide = GuideMgr::instance();
    const int pending = guide.mNextStep;
    engine::Button* initial = first;
    if (pending == GUIDE_STEP_RUNNINGS_START) initial = getCatalogueButton(kRunningsCatalogue);
    if (pending == GUIDE_STEP_TIPS_REWARD) initial = achievementButton_.get();
    container->setContentSize({width, height});
    column_ = ScrollArrowLayer::create(buttonLayer->getContentSize());
    column_->setDirection(engine::ScrollDirection::Vertical);
    column_->setContainer(container.get());
    buttonLayer->addChild(column_.get());
    column_->scrollToTop();
    lineSpr->setZOrder(kLineZ);
    if (initial) swapTip(initial, 0);
    // The lesson starts after swapTip because swapTip ignores taps while a guide is running, so
    // starting it earlier could keep the tab closed. The reward lesson is left pending here, since
    // handleNetworkResult starts it once the achievement list has arrived.
    if (pending == GUIDE_STEP_RUNNINGS_START) {
        guide.startGuide(GUIDE_STEP_RUNNINGS_START, {0, 0});
        guide.mNextStep = GUIDE_STEP_NONE;
    }
    updateChildrenTouchPriority();
}

engine::Button* CCBPopupDailyTipsView::getCatalogueButton(int id) const {
    const auto it = buttons_.find(id);
    return it != buttons_.end() ? it->second.get() : nullptr;
}

// This takes the same path as a tap, so it also plays the button sound and is refused while a
// guide is running. Without an achievements tab it does nothing.
void CCBPopupDailyTipsView::setCurButtonTo() {
    if (achievementButton_) swapTip(achievementButton_.get(), 0);
}

// --- catalogues -------------------------------------------------------------------------------------------------

void CCBPopupDailyTipsView::swapTip(engine::Object* sender, unsigned) {
    // The sound comes before the checks, so a refused tap is heard as well. While a guide is
    // running the tab cannot be changed, which keeps the player on the page the lesson is about.
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (GuideMgr::instance().isRunning()) return;
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) return;
    // A tap on the open tab just restores its selected look. Going on would reset the sub-tab and
    // the table, and might send another request.
    if (button == currentButton_.get()) {
        button->setSelected(true);
        return;
    }
    // The web view lies over the table area and would otherwise cover the page of the next tab.
    ZNWebView::instance()->removeWebView();
    if (currentButton_) currentButton_->setSelected(false);
    button->setSelected(true);
    currentButton_ = button;
    handleTabAction(button->getTag());
}

// Opening a tab with sub-tabs starts on the first one, whichever was chosen before. Callers run
// this before reloading the table, because the rows are filtered by the selected sub-tab. A button
// tagged 1 would read TIPS_VIEW_INFO_6 for achievements, from base 5, and TIPS_VIEW_INFO_8 for
// rankings, from base 7.
void CCBPopupDailyTipsView::showSubTabs(int firstKey) {
    tapButtonNode->setVisible(true);
    for (int tag : {kSubTabFirst, kSubTabSecond}) {
        auto* button = tapButtonNode->getChildByTag<engine::Button>(tag);
        if (!button) continue;
        const std::string key = TextFormat::format("TIPS_VIEW_INFO_%d", {static_cast<long long>(tag + firstKey)});
        ViewHelper::setControlButtonTitle(button, text(key), kCaptionColor, kSubTabStroke, kSubTabTitleSize, 2);
    }
    selectSubTab(tapButtonNode->getChildByTag<engine::Button>(kSubTabFirst));
}

// This moves the highlight and remembers the button but redraws no rows; the caller has to reload
// the table. A null button leaves the earlier choice in place.
void CCBPopupDailyTipsView::selectSubTab(engine::Button* button) {
    if (!button) return;
    if (currentSubTab_ && currentSubTab_.get() != button) currentSubTab_->setHighlighted(false);
    button->setHighlighted(true);
    currentSubTab_ = button;
}

// Only the size of the visible area is set here. The caller places the table with setPositionY,
// and both have to agree with the panels shown above and below it.
void CCBPopupDailyTipsView::tableAtTop(float height) {
    const float width = tableLayer->getContentSize().width - kTableMargin;
    table_->setViewSize({width, height});
}

// The catalogue is stored before any reload, because the table callbacks decide by its type which
// rows to build. The optional panels are all hidden first and each case shows its own again, so
// nothing of the previous tab stays behind. An id without a catalogue row changes nothing.
void CCBPopupDailyTipsView::handleTabAction(int catalogueId) {
    const Daily_Catelogy* row = TipsDataMgr::instance().getDailyCatelogyByID(catalogueId);
    if (!row) return;
    catalogue_ = *row;
    engine::logDebug("handleTabAction: catalogue_type = %d", row->type());
    for (engine::Node* node : {rankNode, bottomNode, bigMap}) node->setVisible(false);
    tableLayer->setVisible(true);
    const engine::Size area = tableLayer->getContentSize();
    const float bar = tapButtonNode->getContentSize().height;
    switch (row->type()) {
        case kTypeAchievements:
            showSubTabs(kAchievementSubTabKey);
            tableAtTop(area.height - (bar + kTableMargin));
            table_->setPositionY(initialTableY_);
            // The list is requested only while none is held. Later visits show the kept list,
            // which the reply to a claimed reward replaces as a whole.
            if (!achievements_) {
                // The rows go until the list comes: none of the old catalogue's may stay selectable.
                reloadTable();
                Network::instance()->requestAchievementList();
                ViewHelper::startLoading();
            } else {
                reloadTable();
            }
            break;
        case kTypeTips:
            tapButtonNode->setVisible(false);
            tableAtTop(area.height - kTableMargin);
            // The tips are copied into the board because the table asks for them row by row later
            // on. A catalogue without tips becomes an empty list and so a table without rows.
            tips_ = TipsDataMgr::instance().getAllTipsDataByCatalogyID(catalogueId).value_or(std::vector<TipsData>{});
            table_->setPositionY(initialTableY_);
            reloadTable();
            break;
        case kTypeRankings:
            showSubTabs(kRankingSubTabKey);
            rankNode->setVisible(true);
            bottomNode->setVisible(true);
            // The table gives up the height of the sub-tab bar, the header row and the player's
            // own row, then moves up by the last of these. With an area of 500, a bar of 60, a
            // margin of 10, a header of 40 and an own row of 50, it is 340 high and sits 50 higher
            // than on the other tabs.
            tableAtTop(area.height -
                       (bar + kTableMargin + rankNode->getContentSize().height + bottomNode->getContentSize().height));
            table_->setPositionY(initialTableY_ + bottomNode->getContentSize().height);
            reloadTable();
            // When the ranking has still to come, the player's own row is filled in by
            // handleNetworkResult together with the table.
            if (!requestRankingIfMissing()) refreshMyRankView();
            break;
        case kTypePicture:
            tapButtonNode->setVisible(false);
            tableLayer->setVisible(false);
            refreshBigMap();
            break;
        default:
            break;
    }
}

void CCBPopupDailyTipsView::tapAction(engine::Object* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) return;
    selectSubTab(button);
    // Each ranking sub-tab has its own server list. If the chosen one is missing, the redraw is
    // left to its reply; otherwise the rows and the player's own row change together.
    if (type() == kTypeRankings) {
        if (requestRankingIfMissing()) return;
        reloadTable();
        refreshMyRankView();
        return;
    }
    reloadTable();
}

void CCBPopupDailyTipsView::reloadTable() {
    // A reload destroys the rows: the selected one goes with them.
    selectedCell_ = nullptr;
    table_->reloadData();
    updateChildrenTouchPriority();
}

// --- rankings ---------------------------------------------------------------------------------------------------

bool CCBPopupDailyTipsView::teamSubTab() const { return !currentSubTab_ || currentSubTab_->getTag() == kSubTabFirst; }

const pb::PbPlayerCharacterValueList* CCBPopupDailyTipsView::selectedRanking() const {
    return teamSubTab() ? getTeamRanking() : getCharacterRanking();
}

// Returns true while the selected ranking is not there, whether this call sent the request or an
// earlier one did, so callers know to wait. Each ranking has its own flag, which stops repeated
// requests when the player switches to and fro before the reply. A refusal from the server clears
// the flag so that the next visit asks again.
bool CCBPopupDailyTipsView::requestRankingIfMissing() {
    if (selectedRanking()) return false;
    bool& asked = teamSubTab() ? teamAsked_ : characterAsked_;
    if (asked) return true;
    asked = true;
    ViewHelper::startLoading();
    if (teamSubTab())
        Network::instance()->requestTeamRanking();
    else
        Network::instance()->requestCharacterRanking();
    return true;
}

// The reply holds parallel lists, and an index is usable only if all of those read have it, so the
// shortest one sets the count. With 10 players, 10 values and 9 ranks the result is 9; with jobs
// and only 8 character ids it is 8. The team ranking does not read the ids, so they do not limit
// it.
int CCBPopupDailyTipsView::rankEntryCount(const pb::PbPlayerCharacterValueList& ranking, bool withJobs) {
    int n = std::min({ranking.playerinfos_size(), ranking.charactervalue_size(), ranking.ranknum_size()});
    if (withJobs) n = std::min(n, ranking.characterid_size());
    return n;
}

// A count that is no multiple of kRankGroup loses its last entry in the table. With a group of 10,
// 20 entries give 20 rows and 21 also give 20. getMyRank still searches the entry left out.
int CCBPopupDailyTipsView::rankRowCount(int entries) {
    if (entries <= 0) return 0;
    return entries % kRankGroup == 0 ? entries : entries - 1;
}

// The results are reset first, so a player who is not listed gets kNotRanked and zeros. The search
// covers all usable entries, not just the rows shown, and stops at the first match. The job is
// filled in only for the character ranking and stays 0 for teams.
void CCBPopupDailyTipsView::getMyRank(const pb::PbPlayerCharacterValueList& ranking, int& rank, int& value,
                                      int& job) const {
    rank = kNotRanked;
    value = 0;
    job = 0;
    const bool heroes = !teamSubTab();
    const int n = rankEntryCount(ranking, heroes);
    const int me = UserData::instance()->getPlayerId();
    for (int i = 0; i < n; ++i) {
        if (ranking.playerinfos(i).playerid() != me) continue;
        rank = ranking.ranknum(i);
        value = ranking.charactervalue(i);
        if (heroes) job = ranking.characterid(i);
        return;
    }
}

// A value of 0, which is also what a player outside the ranking gets, is replaced by the combat
// power known from the local user data. Without a ranking the row is still filled, from the same
// defaults.
void CCBPopupDailyTipsView::refreshMyRankView() {
    const pb::PbPlayerCharacterValueList* ranking = selectedRanking();
    int rank = kNotRanked, value = 0, job = 0;
    if (ranking) getMyRank(*ranking, rank, value, job);
    my_label1->setString(number(rank));
    UserData* user = UserData::instance();
    const bool team = teamSubTab();
    if (team) {
        my_label5->setString(user->getName());
        if (value == 0) value = user->getTeamCombatPower();
    } else {
        my_label2->setString(user->getName());
        if (value == 0) value = user->getMaxCombatPower(job);
        my_label3->setString(CharacterInfoDataMgr::instance().getJobName(job, false));
    }
    // The two rankings share the rank and value columns, 1 and 4. Teams put the name in column 5,
    // while characters use 2 for the name and 3 for the job, so the headers and own labels of the
    // other layout have to be hidden.
    for (engine::Node* node : {static_cast<engine::Node*>(my_label5), static_cast<engine::Node*>(label5)})
        node->setVisible(team);
    for (engine::Label* label : {my_label2, my_label3, label2, label3}) label->setVisible(!team);
    my_label4->setString(number(value));
}

// --- the picture tip ------------------------------------------------------------------------------------------------

void CCBPopupDailyTipsView::refreshBigMap() {
    bigMap->setVisible(true);
    const int id = catalogue_ ? catalogue_->catalogue_ID : 0;
    const std::optional<std::vector<TipsData>> tips = TipsDataMgr::instance().getAllTipsDataByCatalogyID(id);
    // Without tips the text, picture and button keep what they had. Otherwise only the first tip
    // of the catalogue is shown.
    if (!tips) {
        engine::logDebug("找不到要顯示的大圖數據, catalogue_ID = %d", id);
        return;
    }
    const TipsData& tip = tips->front();
    ViewHelper::setLabelProperty(decLabel, tip.description().c_str(), engine::colors::white, engine::colors::black,
                                 kPictureTextSize, 2);
    ViewHelper::setSpriteTextureUsingRandomReader(
        bigMapSpr, TextFormat::format("tipsicon_%d.jpg", {static_cast<long long>(tip.iconNumber())}));
    ViewHelper::setControlButtonTitle(bigMapBut, tip.buttonTitle(), kCaptionColor, kButtonStroke, kPictureButtonSize,
                                      2);
    // The tag carries the jump id to onClickGoto, so it has to be renewed together with the
    // picture. The button is disabled when checkSystemUnlocked refuses the jump.
    bigMapBut->setTag(tip.jumpId());
    bigMapBut->setEnabled(checkSystemUnlocked(tip.jumpId()));
}

void CCBPopupDailyTipsView::onClickGoto(engine::Object* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (auto* node = dynamic_cast<engine::Node*>(sender)) actionJump(node->getTag());
}

// --- achievements ---------------------------------------------------------------------------------------------------

bool CCBPopupDailyTipsView::onSubTab(const pb::PbAchievementStatus& status) const {
    // The second sub-tab lists claimed achievements and the first lists all others, those still
    // open as well as those ready to claim. With no sub-tab chosen yet, the first one's rule
    // applies.
    const bool claimed = currentSubTab_ && currentSubTab_->getTag() == kSubTabSecond;
    return (status.status() == kAchievementClaimed) == claimed;
}

// The index counts rows of the selected sub-tab, not places in the list. With claimed, open and
// claimable entries on the first sub-tab, index 1 skips the claimed one, counts down on the open
// one and returns the claimable one. The pointer leads into achievements_ and must not be used
// once a new list has replaced it.
pb::PbAchievementStatus* CCBPopupDailyTipsView::achievementAt(unsigned index) {
    if (!achievements_) return nullptr;
    for (pb::PbAchievementStatus& status : *achievements_->mutable_achievementstatus()) {
        if (!onSubTab(status)) continue;
        if (index == 0) return &status;
        --index;
    }
    return nullptr;
}

// This has to use the same test as achievementAt; otherwise the table would ask for rows that have
// no entry, or leave some out.
unsigned CCBPopupDailyTipsView::achievementCount() const {
    if (!achievements_) return 0;
    const auto& list = achievements_->achievementstatus();
    return static_cast<unsigned>(
        std::count_if(list.begin(), list.end(), [this](const pb::PbAchievementStatus& s) { return onSubTab(s); }));
}

// --- the table --------------------------------------------------------------------------------------------------

unsigned CCBPopupDailyTipsView::numberOfCellsInTableView(engine::TableView*) {
    switch (type()) {
        case kTypeAchievements:
            return achievementCount();
        case kTypeTips:
            return static_cast<unsigned>(tips_.size());
        case kTypeRankings: {
            const pb::PbPlayerCharacterValueList* ranking = selectedRanking();
            return ranking ? static_cast<unsigned>(rankRowCount(rankEntryCount(*ranking, !teamSubTab()))) : 0;
        }
        default:
            return 0;
    }
}

engine::Size CCBPopupDailyTipsView::tableCellSizeForIndex(engine::TableView*, unsigned) {
    if (type() == kTypeRankings) return {cellSize_.width, kRankRowHeight};
    return cellSize_;
}

namespace {

// The row of a reused cell when it is of the class wanted; otherwise the cell is emptied for a new one.
template <class Row>
Row* reusedRow(engine::TableViewCell* cell) {
    // The tabs share one table, so a dequeued cell may hold a row built for another tab. Rows of
    // the three classes carry the same tag, so the class has to be checked as well. A null result
    // tells the caller to add a row of its own.
    auto* row = cell->getChildByTag<Row>(CCBPopupDailyTipsView::kRowTag);
    if (!row) cell->removeAllChildren();
    return row;
}

// The tag is what lets reusedRow and tableCellTouched find the row again. If the row could not be
// made, the cell stays empty.
template <class Row>
void addRow(engine::TableViewCell* cell, const engine::Ref<Row>& row) {
    if (!row) return;
    row->setTag(CCBPopupDailyTipsView::kRowTag);
    cell->addChild(row.get());
}

}  // namespace

engine::Ref<engine::TableViewCell> CCBPopupDailyTipsView::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    switch (type()) {
        case kTypeAchievements: {
            pb::PbAchievementStatus* status = achievementAt(idx);
            if (AchievementCell* row = reusedRow<AchievementCell>(cell.get())) {
                row->setStatusData(status, nullptr);
                // A reused row may still look selected from the achievement it showed before.
                row->setSelectedStatus(false);
                row->updateRewardBtnPriority();
            } else {
                engine::Ref<AchievementCell> made = AchievementCell::create(status, nullptr);
                addRow(cell.get(), made);
                if (made) made->updateRewardBtnPriority();
            }
            break;
        }
        case kTypeTips: {
            const TipsData* tip = idx < tips_.size() ? &tips_[idx] : nullptr;
            if (TipCell* row = reusedRow<TipCell>(cell.get())) {
                // The delegate is set again along with the data, so a reused row sends its jumps
                // to this board just as a new one does.
                row->setActionDelegate(this);
                row->setTipsData(tip);
            } else {
                addRow(cell.get(), TipCell::create(tip, this));
            }
            break;
        }
        case kTypeRankings: {
            const pb::PbPlayerCharacterValueList* ranking = selectedRanking();
            CCBRankCell* row = reusedRow<CCBRankCell>(cell.get());
            if (!row) {
                engine::Ref<CCBRankCell> made = CCBRankCell::createView();
                addRow(cell.get(), made);
                row = made.get();
            }
            const bool heroes = !teamSubTab();
            const int i = static_cast<int>(idx);
            // The lists are read only below their shortest length. The team ranking has no job for
            // a row, so kTeamJob is passed in its place.
            if (row && ranking && i < rankEntryCount(*ranking, heroes))
                row->refreshRankCell(ranking->playerinfos(i), ranking->charactervalue(i), ranking->ranknum(i),
                                     heroes ? ranking->characterid(i) : CCBRankCell::kTeamJob);
            break;
        }
        default:
            cell->removeAllChildren();
            break;
    }
    updateChildrenTouchPriority();
    return cell;
}

void CCBPopupDailyTipsView::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    engine::logDebug("tableCellTouched ==== ");
    // Taps on tip and ranking rows are ignored here. For an achievement, a false result from
    // getRewardBy leads to stopGuideBy, so that a lesson does not wait for a reward when none is
    // left to claim.
    if (type() != kTypeAchievements || !cell) return;
    auto* row = cell->getChildByTag<AchievementCell>(kRowTag);
    if (!row) return;
    row->setSelectedStatus(true);
    if (!row->getRewardBy()) stopGuideBy();
    if (selectedCell_) selectedCell_->setSelectedStatus(false);
    selectedCell_ = row;
}

// Acts only during the two reward steps. If no achievement can be claimed, or no list is held, it
// moves the guide on to the closing step, because onClose refuses to close the board during other
// steps of a running guide.
void CCBPopupDailyTipsView::stopGuideBy() {
    GuideMgr& guide = GuideMgr::instance();
    const int step = guide.mGuideStep;
    if (step != GUIDE_STEP_TIPS_REWARD && step != GUIDE_STEP_TIPS_REWARD_AGAIN) return;
    const bool claimable =
        achievements_ &&
        std::any_of(achievements_->achievementstatus().begin(), achievements_->achievementstatus().end(),
                    [](const pb::PbAchievementStatus& s) { return s.status() == kAchievementClaimable; });
    if (!claimable) guide.startGuide(GUIDE_STEP_TIPS_CLOSE);
}

// --- replies ------------------------------------------------------------------------------------------------------

void CCBPopupDailyTipsView::handleNetworkResult(pb::Result* result) {
    if (!result) return;
    // The loading overlay is removed before the result is examined, so a refused or unreadable
    // reply does not leave it covering the board.
    ViewHelper::stopLoading();
    GuideMgr& guide = GuideMgr::instance();
    if (result->code() != pb::CODE_SUCCESS) {
        // After a refusal the lesson cannot go on as planned. The closing step lets the player
        // leave, since onClose blocks the other steps.
        if (guide.isRunning()) guide.startGuide(GUIDE_STEP_TIPS_CLOSE);
        // A refused ranking may be asked for again.
        if (result->cmd() == pb::CmdTypeTeamRanking) teamAsked_ = false;
        if (result->cmd() == pb::CmdTypeCharacterRanking) characterAsked_ = false;
        ViewHelper::showToastText(result->msg());
        return;
    }
    switch (result->cmd()) {
        case pb::CmdTypeAchievementList:
        // The reply to a claimed reward brings the complete achievement list too, along with the
        // reward just given. Both replies therefore replace the stored list, and a reply that
        // cannot be parsed leaves the old one in place.
        case pb::CmdTypeAchievementReward: {
            pb::PbAchievementList list;
            if (!reply::parse(*result, list, kReceiver)) return;
            achievements_ = std::move(list);
            if (type() == kTypeAchievements) reloadTable();
            updateChildrenTouchPriority();
            if (result->cmd() == pb::CmdTypeAchievementList) {
                // A step left pending by setButtons starts here, after the reload, when the rows
                // are there to be pointed at. mNextStep is cleared so that a later list does not
                // start the lesson again.
                if (guide.mNextStep != GUIDE_STEP_NONE) {
                    guide.startGuide(guide.mNextStep, {0, 0});
                    guide.mNextStep = GUIDE_STEP_NONE;
                    // A list with no reward waiting (the player claimed his before) has none for the lesson to
                    // point at.
                    stopGuideBy();
                }
                break;
            }
            // The lesson covers two claims: the first success leads to the "again" step and the
            // second to the closing step. The branches have to exclude each other, or a single
            // reply could run through both steps.
            showSuccessInfo();
            if (guide.mGuideStep == GUIDE_STEP_TIPS_REWARD)
                guide.startGuide(GUIDE_STEP_TIPS_REWARD_AGAIN);
            else if (guide.mGuideStep == GUIDE_STEP_TIPS_REWARD_AGAIN)
                guide.startGuide(GUIDE_STEP_TIPS_CLOSE);
            break;
        }
        case pb::CmdTypeTeamRanking:
        case pb::CmdTypeCharacterRanking: {
            pb::PbPlayerCharacterValueList ranking;
            if (!reply::parse(*result, ranking, kReceiver)) return;
            (result->cmd() == pb::CmdTypeTeamRanking ? teamRanking_ : characterRanking_) = std::move(ranking);
            // The reply was stored by its own command, not by the selected sub-tab, because the
            // player may have switched while waiting. The redraw then shows whichever ranking is
            // selected now.
            if (type() == kTypeRankings) {
                reloadTable();
                refreshMyRankView();
            }
            break;
        }
        default:
            break;
    }
}

// Expects a stored achievement list; the caller has just saved the one from the reply. A reward
// part is named only if both its id and its amount are positive, so a reward of 50 coins without
// an item adds just the coin text.
void CCBPopupDailyTipsView::showSuccessInfo() {
    const pb::PbAchievementList& list = *achievements_;
    std::string toast = text("DAILY_REWARD_12");
    if (list.rewardcurrency() > 0 && list.rewardvalue() > 0)
        toast += colored(CCBPopupDailyReward::getCurrencyNameBy(list.rewardcurrency()), list.rewardvalue());
    if (list.rewarditem() > 0 && list.rewardquantity() > 0)
        toast += colored(ItemDataMgr::instance().getItemName(list.rewarditem()), list.rewardquantity());
    ViewHelper::showZNToastText(toast);
}

// --- web page, jumps and closing ------------------------------------------------------------------------------

void CCBPopupDailyTipsView::openUrl(const std::string& address) {
    // The layer's corner is its lower left one with y counted upwards, while the web view wants
    // its upper edge counted downwards. A corner at y 40 with a height of 500 gives 640 - 40 - 500
    // = 100 from the top.
    const engine::Size size = tableLayer->getContentSize();
    const engine::Point corner = tableLayer->convertToWorldSpace({0, 0});
    ZNWebView::instance()->addWebView(corner.x, kDesignHeight - corner.y - size.height, size.width, size.height,
                                      address);
}

// Ids outside the known jump range are refused, and jumps without a condition listed here count as
// unlocked. This decides whether the picture page's button is enabled; actionJump makes its own
// test through siteOfJump, so an enabled button may still be refused there.
bool CCBPopupDailyTipsView::checkSystemUnlocked(int jumpId) {
    if (jumpId < kFirstJump || jumpId > kLastJump) return false;
    switch (jumpId) {
        case kJumpBoardGame:
        case kJumpBoardGameToo:
            return Village::instance()->isUnlocked(kBoardGameSite);
        case kJumpWorldBoss:
            return Village::instance()->isUnlocked(kWorldBossSite);
        case kJumpCheckIn:
            return Village::instance()->isUnlocked(kCheckInSite);
        case kJumpArena:
            return UnlockReqMgr::instance().isUnlock(static_cast<SYSTEM_TYPE>(kArenaSystem), 1, 0);
        default:
            return true;
    }
}

// Translates a jump into the town site whose lock guards it. 0 means that there is no site to
// test, and actionJump then skips the lock check.
int CCBPopupDailyTipsView::siteOfJump(int jumpId) {
    switch (jumpId) {
        case kJumpEquipmentFirst:
        case kJumpEquipmentSecond:
            return CCBVillageButtonView::SITE_EQUIPMENT;
        case kJumpSkills:
            return CCBVillageButtonView::SITE_SKILLS;
        case kJumpPetEquip:
            return CCBVillageButtonView::SITE_PETS;
        case kJumpBoardGame:
        case kJumpBoardGameToo:
            return kBoardGameSite;
        case kJumpFriends:
            return CCBVillageButtonView::SITE_FRIENDS;
        case kJumpWorldBoss:
            return kWorldBossSite;
        default:
            return 0;
    }
}

void CCBPopupDailyTipsView::actionJump(int jumpId) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // The town is held in a local variable because town_ goes with the board if the close destroys
    // it. Without a town there is nothing to jump to and the board stays open.
    CCBVillage* town = town_.get();
    if (!town) return;
    // A row's jump into a system still locked is refused as its locked button is, and the board stays.
    if (const int site = siteOfJump(jumpId); site != 0 && town->refuseLockedSite(site)) return;
    // The close may destroy the board: only the town and the id are used after it.
    town->closeDailyTipsView();
    openJumpTarget(*town, jumpId);
}

void CCBPopupDailyTipsView::onClose(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    GuideMgr& guide = GuideMgr::instance();
    // During a lesson the board can be closed only at the closing step. The check comes before
    // that step moves on to the bag button, as the next line changes the step being tested.
    if (guide.isRunning() && guide.mGuideStep != GUIDE_STEP_TIPS_CLOSE) return;
    if (guide.mGuideStep == GUIDE_STEP_TIPS_CLOSE) guide.startGuide(GUIDE_STEP_BAG_BUTTON);
    ZNWebView::instance()->removeWebView();
    // With a town, closing is left to it, and the method returns at once because the board may be
    // gone by then. Without one the board takes itself off the scene.
    if (CCBVillage* town = town_.get()) {
        town->closeDailyTipsView();
        return;
    }
    removeFromParent();
}
