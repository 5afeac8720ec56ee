/*
 * Builds and serves one row with an icon, a title, a value text and a button, all chosen by the
 * cell type. setTimeValue turns the player's status into one countdown, timeValue_, on which
 * several types branch for texts, title colour and action, so it has to run before they do. init
 * builds the nodes once, setType turns the cell into another type, and refreshValueLabel renews
 * the value text. A press goes through cellAction, which posts an action, calls the HUD or sends a
 * request. The board-game cell follows its mission's progress instead of the countdown.
 */
#include "ccb/village/LeftViewCell.h"

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "minigame/RunningsDataMgr.h"
#include "minigame/RunningsRecords.h"
#include "modes/arena/ArenaMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/union/UnionMgr.h"
#include "render/TextureCache.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kYellow{255, 239, 129};
constexpr engine::Color3B kYellowStroke{41, 15, 0};
constexpr engine::Color3B kGreen{54, 255, 0};
constexpr engine::Color3B kGreenStroke{2, 35, 0};
constexpr engine::Color3B kValueStroke{37, 29, 21};
constexpr engine::Color3B kButtonStroke{3, 19, 0};
constexpr int kTrainingRunning = 1;
constexpr int kTrainingDone = 2;
constexpr int kTrainingIdle = 0;
constexpr int kEquipmentTabUpgrade = 2;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }
// The looked-up text is itself the format, so the text of each key passed here needs a placeholder
// that fits a number; withText needs one for a string.
std::string withNumber(const char* key, long long n) { return TextFormat::format(text(key), {n}); }
std::string withText(const char* key, const std::string& s) { return TextFormat::format(text(key), {s}); }

std::string picture(const char* folder, const std::string& file) {
    return GameCommon::getCcbResroucePath(folder, file.c_str());
}

const UserData::Status& status() { return UserData::instance()->status(); }

// The manager takes over the action. The second value travels in iParam2, where -1 stands for none
// given.
void post(int type, int second = -1) {
    auto action = std::make_unique<Action>(type);
    action->iParam2 = second;
    ActionManager::instance()->addAction(std::move(action));
}

}  // namespace

LeftViewCell::LeftViewCell() = default;
LeftViewCell::~LeftViewCell() = default;
engine::Ref<LeftViewCell> LeftViewCell::create(CCBVillage* hud, int type) {
    engine::Ref<LeftViewCell> cell = engine::make<LeftViewCell>();
    return cell->init(hud, type) ? cell : nullptr;
}

bool LeftViewCell::init(CCBVillage* hud, int type) {
    hud_ = hud;
    type_ = type;
    // Comes before the labels are made: their texts and the title colour read timeValue_.
    setTimeValue();
    if (!engine::Sprite::init()) return false;
    const std::string background = picture(kFolder, kBackground);
    // The background is required, and a failed load fails the whole cell; the icon and the button
    // are merely left out when they cannot be made.
    if (!engine::TextureCache::instance().addImage(background)) return false;
    ViewHelper::setSpriteTexture(this, background);
    const engine::Size size = getContentSize();
    icon_ = ViewHelper::createSpriteWithFile(getIcon());
    if (icon_) {
        icon_->setPosition(0.09f * size.width, 0.5f * size.height);
        addChild(icon_.get());
    }
    const auto [fill, stroke] = getTitleColor();
    title_ = engine::Label::create(getTitleString(), ViewHelper::getFontName(), kFontSize, {},
                                   engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    title_->setColor(fill);
    title_->enableStroke(stroke, kStrokeWidth);
    title_->setAnchorPoint({0, 0});
    title_->setPosition(0.18f * size.width, 0.6f * size.height);
    addChild(title_.get());
    const std::string buttonPicture = picture(kFolder, kButtonNormal);
    const engine::Size buttonSize = GameCommon::getImageSize(buttonPicture.c_str());
    // The box gets what the left margin and the button leave: a cell 400 wide with a button 100
    // wide leaves 400 - 100 - 72 = 228. Its height of 0 sets no limit, so long text wraps and
    // makes the label taller.
    const engine::Size valueBox{size.width - buttonSize.width - 0.18f * size.width, 0};
    value_ = engine::Label::create(getValueString(), ViewHelper::getFontName(), kFontSize, valueBox,
                                   engine::TextHAlignment::Left, engine::TextVAlignment::Bottom);
    value_->setColor(engine::colors::white);
    value_->enableStroke(kValueStroke, kStrokeWidth);
    value_->setAnchorPoint({0, 0});
    addChild(value_.get());
    // The height of one line of the box, stroke included; a label of blanks only measures no line, so one letter
    // stands in for the space.
    engine::Ref<engine::Label> oneLine =
        engine::Label::create("A", ViewHelper::getFontName(), kFontSize, valueBox, engine::TextHAlignment::Left,
                              engine::TextVAlignment::Bottom);
    oneLine->enableStroke(kValueStroke, kStrokeWidth);
    lineHeight_ = oneLine->getContentSize().height;
    // Needs lineHeight_ from the measurement above; before it, one line could not be told from
    // two.
    placeValueLabel();
    // The callback captures the cell, so the button must not be pressed after the cell is gone. It
    // passes no sender, and cellAction uses neither argument.
    button_ = ViewHelper::createControlButton(buttonPicture, picture(kFolder, kButtonSelected), getButtonTitle(),
                                              kButtonTitleSize, engine::colors::white, kButtonStroke, kStrokeWidth,
                                              [this](engine::Object*, unsigned event) { cellAction(nullptr, event); });
    if (button_) {
        button_->setPreferredSize(buttonSize);
        // The preferred size is applied first because the position uses the resulting width: half
        // the button's width in from the right puts its edge flush with the cell's. At widths of
        // 400 and 100 the centre is x = 350.
        button_->setPosition(size.width - 0.5f * button_->getContentSize().width, 0.5f * size.height);
        addChild(button_.get());
    }
    return true;
}

void LeftViewCell::placeValueLabel() {
    const engine::Size size = getContentSize();
    // Text taller than one line starts at the bottom edge to make room for the further lines; a
    // single line sits a tenth of the cell's height higher.
    const bool wraps = value_->getContentSize().height > lineHeight_;
    value_->setPosition(0.18f * size.width, wraps ? 0 : 0.1f * size.height);
}

// Reuses the nodes init made, and so relies on a successful init: the title and value labels are
// used unchecked. As in init, the time value comes first.
void LeftViewCell::setType(int type) {
    type_ = type;
    setTimeValue();
    ViewHelper::setSpriteTexture(this, picture(kFolder, kBackground));
    if (icon_) ViewHelper::setSpriteTexture(icon_.get(), getIcon());
    const auto [fill, stroke] = getTitleColor();
    title_->setString(getTitleString());
    title_->setColor(fill);
    title_->enableStroke(stroke, kStrokeWidth);
    value_->setString(getValueString());
    value_->setColor(engine::colors::white);
    value_->enableStroke(kValueStroke, kStrokeWidth);
    placeValueLabel();
    if (button_) ViewHelper::setControlButtonTitle(button_.get(), getButtonTitle());
}

// Renews the value text and its place alone. The title colour and the button caption can depend on
// the countdown too, but they change only in setType.
void LeftViewCell::refreshValueLabel() {
    setTimeValue();
    value_->setString(getValueString());
    placeValueLabel();
}

// --- the tables of the types ----------------------------------------------------------------------------------------

void LeftViewCell::setTimeValue() {
    const UserData::Status& s = status();
    switch (type_) {
        case CELL_ARENA:
            timeValue_ = static_cast<float>(s.pvpCdTime);
            break;
        case CELL_EQUIP_LEVEL_UP:
            // While updateEquAllow is set, kNoTime is stored whatever updateEquCd holds.
            timeValue_ = s.updateEquAllow ? kNoTime : static_cast<float>(s.updateEquCd);
            break;
        case CELL_FAST_BATTLE:
            timeValue_ = s.fastBattleSecond;
            break;
        case CELL_TRAINING_HOUSE:
            timeValue_ = s.trainingRoomStatus == kTrainingRunning ? static_cast<float>(s.traingRoomNowTime) : kNoTime;
            break;
        // The former value stays; the texts, colour and action of this type do not read it.
        case CELL_FREE_DRAW:
            break;
        default:
            timeValue_ = kNoTime;
            break;
    }
}

std::string LeftViewCell::getBgImage() { return kBackground; }

// Cuts the fraction off: 59.9 is shown as 59, and 0.5 as 0 although the cell still counts as
// waiting.
std::string LeftViewCell::timeText() const {
    return GameCommon::getTimeTextWithoutSuffix(static_cast<int>(timeValue_));
}

std::string LeftViewCell::getIcon() const {
    const char* file = "";
    switch (type_) {
        case CELL_FRIENDS:
            file = "t10.png";
            break;
        case CELL_FAST_BATTLE:
            file = "t26.png";
            break;
        case CELL_BOARD_GAME:
            file = "t22.png";
            break;
        case CELL_EQUIP_LEVEL_UP:
            file = "t24.png";
            break;
        case CELL_ARENA:
            file = "t25.png";
            break;
        case CELL_UNDEAD_TOWER:
            file = "t29.png";
            break;
        case CELL_TRAINING_HOUSE:
            file = "t33.png";
            break;
        case CELL_SKILLS:
            file = "t28.png";
            break;
        case CELL_FREE_DRAW:
            file = "t35.png";
            break;
        case CELL_ACHIEVEMENT:
            file = "t39.png";
            break;
        case CELL_CHEAT_PANEL:
            file = "t_cheat.png";
            break;
        default:
            break;
    }
    return picture(kIconFolder, file);
}

std::string LeftViewCell::getTitleString() const {
    switch (type_) {
        case CELL_FRIENDS:
            return text("LEFT_INFO_4");
        case CELL_FAST_BATTLE:
            return text("LEFT_INFO_28");
        case CELL_BOARD_GAME:
            return text("LEFT_INFO_32");
        case CELL_EQUIP_LEVEL_UP:
            return text("LEFT_INFO_27");
        case CELL_ARENA:
            return text("LEFT_INFO_26");
        case CELL_UNDEAD_TOWER:
            return text("LEFT_INFO_34");
        case CELL_TRAINING_HOUSE:
            return text("LEFT_INFO_37");
        case CELL_SKILLS:
            return text("LEFT_INFO_38");
        case CELL_FREE_DRAW:
            return text("LEFT_INFO_75");
        case CELL_ACHIEVEMENT:
            return text("LEFT_INFO_77");
        case CELL_CHEAT_PANEL:
            return text("LEFT_INFO_CHEAT");
        default:
            return {};
    }
}

// Returns the fill and the stroke colour. Friends and free draw are yellow at all times; arena,
// equipment and fast battle only while their countdown runs, so an arena value of 30 gives yellow
// and 0 gives green. The training house stays green even while it counts.
std::pair<engine::Color3B, engine::Color3B> LeftViewCell::getTitleColor() const {
    const bool counting =
        (type_ == CELL_ARENA || type_ == CELL_EQUIP_LEVEL_UP || type_ == CELL_FAST_BATTLE) && timeValue_ > 0;
    if (type_ == CELL_FRIENDS || type_ == CELL_FREE_DRAW || counting) return {kYellow, kYellowStroke};
    return {kGreen, kGreenStroke};
}

std::string LeftViewCell::getValueString() const {
    const UserData::Status& s = status();
    switch (type_) {
        case CELL_FRIENDS:
            return s.donateTimesLeft >= 1 ? withNumber("LEFT_INFO_44", s.donateTimesLeft) : text("LEFT_INFO_45");
        case CELL_ARENA:
            return timeValue_ > 0 ? withText("LEFT_INFO_48", timeText()) : withNumber("LEFT_INFO_49", s.pvpTimesLeft);
        case CELL_EQUIP_LEVEL_UP:
            return timeValue_ > 0 ? withText("LEFT_INFO_50", timeText()) : text("LEFT_INFO_51");
        case CELL_FAST_BATTLE:
            return timeValue_ > 0 ? withText("LEFT_INFO_52", timeText()) : text("LEFT_INFO_53");
        case CELL_BOARD_GAME: {
            // A type below 1 is not looked up; the cell then shows runingsMissionTimes. Testing
            // this first keeps it from being logged as an unknown type.
            if (s.runingsMissionType < 1) return withNumber("LEFT_INFO_61", s.runingsMissionTimes);
            const RunningsData* board = RunningsDataMgr::instance()->getRunningsDataByType(s.runingsMissionType);
            if (!board) {
                engine::log("getRunningsDataByType: error type = %d", s.runingsMissionType);
                return {};
            }
            return TextFormat::format("%s(%d/%d)",
                                      {board->getMissionName(), static_cast<long long>(s.runningsMissionFinish),
                                       static_cast<long long>(s.runningsMissionValue)});
        }
        case CELL_UNDEAD_TOWER:
            return withNumber("LEFT_INFO_63", s.undeadTowerFreeReward);
        case CELL_TRAINING_HOUSE:
            if (s.trainingRoomStatus == kTrainingDone) return text("LEFT_INFO_70");
            if (s.trainingRoomStatus == kTrainingRunning) return withText("LEFT_INFO_71", timeText());
            return text("LEFT_INFO_72");
        case CELL_SKILLS:
            return text("LEFT_INFO_73");
        case CELL_FREE_DRAW:
            return text("LEFT_INFO_76");
        case CELL_ACHIEVEMENT:
            return text("LEFT_INFO_78");
        case CELL_CHEAT_PANEL:
            return text("LEFT_INFO_CHEAT_VALUE");
        default:
            return {};
    }
}

std::string LeftViewCell::getButtonTitle() const {
    const UserData::Status& s = status();
    switch (type_) {
        case CELL_FRIENDS:
            return text("LEFT_INFO_4");
        case CELL_ARENA:
            return text(timeValue_ > 0 ? "LEFT_INFO_5" : "LEFT_INFO_6");
        case CELL_EQUIP_LEVEL_UP:
            return text(timeValue_ > 0 ? "LEFT_INFO_7" : "LEFT_INFO_8");
        case CELL_FAST_BATTLE:
            return text("LEFT_INFO_10");
        case CELL_BOARD_GAME:
            if (s.runingsMissionType < 1) return text("LEFT_INFO_14");
            if (!RunningsDataMgr::instance()->getRunningsDataByType(s.runingsMissionType)) return {};
            // Has to agree with the test in pressBoardGame, so that the caption fits what the
            // press does: 3 of 5 is unfinished, 5 of 5 is finished.
            return text(s.runningsMissionFinish < s.runningsMissionValue ? "LEFT_INFO_13" : "LEFT_INFO_12");
        case CELL_UNDEAD_TOWER:
            return text("LEFT_INFO_16");
        case CELL_TRAINING_HOUSE:
            if (s.trainingRoomStatus == kTrainingDone) return text("LEFT_INFO_22");
            if (s.trainingRoomStatus == kTrainingIdle) return text("LEFT_INFO_23");
            return text("LEFT_INFO_24");
        case CELL_SKILLS:
            return text("LEFT_INFO_25");
        case CELL_FREE_DRAW:
            return text("LEFT_INFO_10");
        case CELL_ACHIEVEMENT:
            return text("LEFT_INFO_22");
        case CELL_CHEAT_PANEL:
            return text("LEFT_INFO_10");
        default:
            return {};
    }
}

// --- the button ------------------------------------------------------------------------------------------------------

void LeftViewCell::cellAction(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    switch (type_) {
        case CELL_FRIENDS:
            post(ACTION_OPEN_FRIENDS);
            break;
        case CELL_ARENA:
            pressArena();
            break;
        case CELL_EQUIP_LEVEL_UP:
            pressEquipment();
            break;
        case CELL_FAST_BATTLE:
            // The loading display starts before the request goes out; this method does not end it.
            ViewHelper::startLoading();
            Network::instance()->restartGameCheckFastFight();
            break;
        case CELL_BOARD_GAME:
            pressBoardGame();
            break;
        case CELL_TRAINING_HOUSE:
            // Set before the view opens, so that code reading the id during the opening finds the
            // player's own union and not one set earlier.
            UnionMgr::instance()->setEnterUnionId(UserData::instance()->getUnionId());
            if (hud_) hud_->openUnionTrainingHouseView(nullptr);
            break;
        case CELL_SKILLS:
            post(ACTION_OPEN_SKILLS);
            break;
        case CELL_FREE_DRAW:
            post(ACTION_OPEN_FRAGMENT_DRAW);
            break;
        case CELL_ACHIEVEMENT:
            if (hud_) hud_->openDailyTipsView(true);
            break;
        case CELL_CHEAT_PANEL:
            if (hud_) hud_->gotoDebug();
            break;
        default:
            break;
    }
    engine::logDebug("cellAction: type = %d", type_);
}

void LeftViewCell::pressArena() {
    // Decides by the value of the last setTimeValue, not by a fresh status. Without a countdown
    // the press asks for the arena view; with one it is about clearing the wait, either at once
    // or, without the flag, by way of loadRefreshUseMoney.
    if (timeValue_ <= 0) {
        ViewHelper::startLoading();
        Network::instance()->requestOpenArenaView();
    } else if (GameFlag::instance()->skipArenaClearCdConfirm()) {
        ArenaMgr::instance()->requestClearCD();
    } else {
        ViewHelper::startLoading();
        Network::instance()->loadRefreshUseMoney(REFRESH_ARENA_COOLDOWN);
    }
}

void LeftViewCell::pressEquipment() {
    // Works like pressArena, except that the ready case only posts an action, with the tab number
    // 2 in iParam2, and that the loading display is started for both ways of clearing the
    // cool-down.
    if (timeValue_ <= 0) {
        post(ACTION_OPEN_EQUIPMENT, kEquipmentTabUpgrade);
        return;
    }
    ViewHelper::startLoading();
    if (GameFlag::instance()->skipEquipCdClearConfirm()) {
        Network::instance()->refreshUse(REFRESH_EQUIPMENT);
    } else {
        Network::instance()->loadRefreshUseMoney(REFRESH_EQUIPMENT);
    }
}

namespace {

// The town screen that serves each board-game mission type, by open-view id; 0 for the types that open nothing, -1
// for an unknown type.
int openViewOfBoardMission(int type) {
    // The ids given out do not overlap: 1 to 5 stay as they are, 7 becomes 6, 9 becomes 10, and 10
    // to 14 become 12 to 16.
    switch (type) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            return type;
        case 7:
            return 6;
        case 9:
            return 10;
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
            return type + 2;
        case 6:
        case 8:
            return 0;
        default:
            return -1;
    }
}

}  // namespace

void LeftViewCell::pressBoardGame() {
    const UserData::Status& s = status();
    // The tests run in the order getValueString uses: no mission, unknown mission, then progress.
    // The first one also keeps a type below 1 out of the lookup.
    if (s.runingsMissionType < 1) {
        if (hud_) hud_->gotoRunnings();
        return;
    }
    if (!RunningsDataMgr::instance()->getRunningsDataByType(s.runingsMissionType)) {
        engine::log("getRunningsDataByType: error type = %d", s.runingsMissionType);
        return;
    }
    // Reaching or passing the target counts as finished, and the press goes to gotoRunnings
    // instead of to the mission's screen.
    if (s.runningsMissionFinish >= s.runningsMissionValue) {
        if (hud_) hud_->gotoRunnings();
        return;
    }
    const int openView = openViewOfBoardMission(s.runingsMissionType);
    // An unknown type tells the player with a toast, while 0 just ends the press without a
    // message.
    if (openView < 0) {
        ViewHelper::showToastText(text("LEFT_VILLAGE_VIEW_04"));
        return;
    }
    if (openView == 0) return;
    // The posted action carries no id, as its iParam2 stays -1, so the id has to be in Village
    // before the action is handled.
    Village::instance()->setOpenViewId(openView);
    post(ACTION_OPEN_PENDING_VIEW);
}
