/*
 * Shows the arena popup from the data in ArenaMgr: the top players, the player's own rank and
 * challenges left, the fight records and the opponents to challenge. refreshView redraws all of
 * it, while update redraws just the two countdowns each frame and replays the opponents' entrance
 * when the cool-down ends. Opponent buttons carry the player id as their tag, which is how a press
 * finds its target. A press then leads to the team selection or, with no challenge left, to buying
 * more, with the chosen opponent remembered in ArenaMgr. While a tutorial step runs, most presses
 * are ignored.
 */
#include "ccb/pvp/CCBPopupPVPMain.h"

#include <string>

#include "action/CompositeActions.h"
#include "action/IntervalActions.h"
#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "ccb/village/VillageScene.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "modes/arena/ArenaMgr.h"
#include "net/Network.h"
#include "player/PlayerInfoBuffer.h"
#include "player/ServerPlayerInfo.h"
#include "player/UserData.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/text/KRText.h"
#include "ui/text/ZCRichTextFormatHelper.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// Travels as iParam1 of the team-select action, next to the opponent's id in iParam2.
constexpr int kArenaChallengeAction = 3;
constexpr const char* kWhite = "#ffffff";
constexpr const char* kOrange = "#ff6c00";
constexpr const char* kWinColour = "#ffff00";
constexpr const char* kLossColour = "#00a0e9";
constexpr const char* kRewardColour = "#ffef81";
constexpr float kRecordFontSize = 20;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// The press handlers ask this to keep the player from leaving the path of a running tutorial step.
bool guideRuns() { return GuideMgr::instance().mGuideStep != GUIDE_STEP_NONE; }

std::string colored(const char* colour, const std::string& words) { return KRText::instance().addColor(colour, words); }

// The player's own word, or another player's cached name, escaped for the markup.
std::string sideName(int playerId) {
    if (playerId == UserData::instance()->getPlayerId()) return text("ARENA_INFO_19");
    return ZCRichTextFormatHelper::escape(PlayerInfoBuffer::instance()->getPlayerName(playerId));
}

// Sets both states together, since a row can change between the player's own pictures and an
// opponent's from one refresh to the next.
void setButtonPictures(engine::Button* button, const char* normal, const char* highlighted) {
    ViewHelper::setControlButtonBg(button, engine::ControlState::Normal, GameCommon::getCcbResroucePath("PVP", normal));
    ViewHelper::setControlButtonBg(button, engine::ControlState::Highlighted,
                                   GameCommon::getCcbResroucePath("PVP", highlighted));
}

// Adds a label the size of the layer. Each call adds another child, so callers keep the result and
// make it only while theirs is still null.
engine::Ref<ZCRichTextLabelTTF> richLabelIn(engine::Node* layer) {
    engine::Ref<ZCRichTextLabelTTF> label = ZCRichTextLabelTTF::create();
    if (!label) return label;
    label->setDimension(layer->getContentSize());
    label->setDefaultFontSize(kRecordFontSize);
    layer->addChild(label.get());
    return label;
}

}  // namespace

CCBPopupPVPMain::CCBPopupPVPMain() = default;
CCBPopupPVPMain::~CCBPopupPVPMain() = default;

engine::Ref<CCBPopupPVPMain> CCBPopupPVPMain::createView() {
    return ::createView<CCBPopupPVPMain>({{kAlternateClass, CCBPopupPVPMainLoader::loader()}});
}

void CCBPopupPVPMain::bind(engine::ScreenBindings& b) {
    b.member("titleLabel", titleLabel);
    b.member("challengerLabel", challengerLabel);
    b.member("rankLabel", rankLabel);
    b.member("challengeLabel", challengeLabel);
    b.member("rewardTimeLabel", rewardTimeLabel);
    b.member("levelLabel", levelLabel);
    b.member("rank", rank);
    b.member("challenge", challenge);
    // Layout names count from 1 and the arrays from 0: "challengeButton1" lands in
    // rows_[0].button. The two loops below shift in the same way.
    for (int i = 1; i <= kRows; ++i) {
        Row& row = rows_[static_cast<std::size_t>(i - 1)];
        const std::string n = std::to_string(i);
        b.member("challengeButton" + n, row.button);
        b.member("challengeLevel" + n, row.level);
        b.member("challengeName" + n, row.name);
        b.member("challengeRank" + n, row.rank);
    }
    for (int i = 1; i <= kTopPlayers; ++i) {
        b.member("sprite" + std::to_string(i), topSprites_[static_cast<std::size_t>(i - 1)]);
        b.member("spriteName" + std::to_string(i), topNames_[static_cast<std::size_t>(i - 1)]);
    }
    for (int i = 1; i <= kRecords; ++i) {
        b.member("recordLayer" + std::to_string(i), records_[static_cast<std::size_t>(i - 1)].layer);
        b.member("recordBG" + std::to_string(i), records_[static_cast<std::size_t>(i - 1)].background);
    }
    b.member("rewardInfo", rewardInfo);
    b.member("rewardTime", rewardTime);
    b.member("waitLayer", waitLayer);
    b.member("waitTime", waitTime);
    b.handler("onBackPressed", &CCBPopupPVPMain::onBackPressed);
    b.handler("onChallengePressed", &CCBPopupPVPMain::onChallengePressed);
    b.handler("onAddPressed", &CCBPopupPVPMain::onAddPressed);
    b.handler("onNoWaitPressed", &CCBPopupPVPMain::onNoWaitPressed);
    b.handler("showPlayerInfo", &CCBPopupPVPMain::showPlayerInfo);
}

void CCBPopupPVPMain::onLoadCompleted() {
    const std::pair<engine::Label*, const char*> captions[] = {
        {titleLabel, "ARENA_INFO_8"},      {challengerLabel, "ARENA_INFO_14"}, {rankLabel, "ARENA_INFO_15"},
        {challengeLabel, "ARENA_INFO_16"}, {rewardTimeLabel, "ARENA_INFO_18"}, {levelLabel, "ARENA_INFO_11"},
    };
    for (const auto& [label, key] : captions) ViewHelper::initTitleWith(label, text(key).c_str());
}

engine::Node* CCBPopupPVPMain::getWaitLayer() const { return waitLayer; }

// --- refreshing -----------------------------------------------------------------------------------------------------

void CCBPopupPVPMain::refreshView() {
    refreshAllTopPlayer();
    refreshInfo();
    refreshRecordList();
    refreshChallengeList();
}

void CCBPopupPVPMain::refreshInfo() {
    rank->setString(std::to_string(ArenaMgr::instance()->getRank()));
    challenge->setString(std::to_string(ArenaMgr::instance()->getChallengeCount()));
}

void CCBPopupPVPMain::refreshAllTopPlayer() {
    for (int i = 0; i < kTopPlayers; ++i)
        refreshTopPlayer(i, topSprites_[static_cast<std::size_t>(i)], topNames_[static_cast<std::size_t>(i)]);
}

void CCBPopupPVPMain::refreshTopPlayer(int index, engine::Sprite* sprite, engine::Label* label) {
    const std::vector<int>& top = ArenaMgr::instance()->getTopRankPlayerIds();
    // With fewer ranked players than places, or a player whose info is not in the buffer, the
    // place keeps its present picture and name.
    if (index < 0 || index >= static_cast<int>(top.size())) return;
    const ServerPlayerInfo* player = PlayerInfoBuffer::instance()->getPlayerInfo(top[static_cast<std::size_t>(index)]);
    if (!player) return;
    const std::string file = CharacterInfoDataMgr::instance().getCharacterIcon1(player->characterId, player->gender);
    engine::logDebug("refreshTopPlayer index = %d, file = %s", index, file.c_str());
    if (engine::Ref<engine::Texture> texture = RandomReaderMgr::instance().readArtTexture(file.c_str())) {
        sprite->setTexture(texture.get());
        sprite->setTextureRect({0, 0, texture->getContentSize().width, texture->getContentSize().height});
    }
    // Set even when the portrait could not be read, so the name does not depend on the picture.
    label->setString(player->name);
}

void CCBPopupPVPMain::hideRecordList() {
    for (Record& record : records_) record.layer->setVisible(false);
}

void CCBPopupPVPMain::refreshRecordList() {
    // Hides all the layers first, so that a shorter log leaves no old records showing; addPvpLog
    // shows again the ones it fills.
    hideRecordList();
    const std::vector<PvpLog> logs = ArenaMgr::instance()->getPlayerPvpLog();
    // The log may be longer than the layers: addPvpLog drops each index from kRecords on. The
    // pointers into logs are used only during the call.
    for (std::size_t k = 0; k < logs.size(); ++k) addPvpLog(&logs[k], static_cast<int>(k));
    // Made on the first refresh and refilled on later ones.
    if (!rewardText_) rewardText_ = richLabelIn(rewardInfo);
    if (rewardText_) rewardText_->initWithRichText(getRewardDes());
}

// Builds one line as first player, linking words, second player, outcome, then a note on the rank.
// For a fight the player started and won with a rank change, that is the own word, ARENA_INFO_20,
// the opponent's name, ARENA_INFO_21 and ARENA_INFO_23 with rankA. Had the player been the second
// side, rankB would go into ARENA_INFO_25.
std::string CCBPopupPVPMain::recordMarkup(const PvpLog& log) {
    const int self = UserData::instance()->getPlayerId();
    const char* outcome = log.win ? kWinColour : kLossColour;
    std::string markup = colored(kWhite, sideName(log.playerA)) + colored(kOrange, text("ARENA_INFO_20")) +
                         colored(kWhite, sideName(log.playerB)) +
                         colored(outcome, text(log.win ? "ARENA_INFO_21" : "ARENA_INFO_22"));
    // Without a rank change the line ends with the same closing words for both sides and no rank
    // number.
    if (!log.changeStatus) return markup + colored(outcome, text("ARENA_INFO_27"));
    if (log.playerA == self)
        markup += colored(outcome, TextFormat::format(text(log.win ? "ARENA_INFO_23" : "ARENA_INFO_24"), {log.rankA}));
    else if (log.playerB == self)
        markup += colored(outcome, TextFormat::format(text(log.win ? "ARENA_INFO_25" : "ARENA_INFO_26"), {log.rankB}));
    return markup;
}

void CCBPopupPVPMain::addPvpLog(const PvpLog* log, int index) {
    if (!log || index < 0 || index >= kRecords) return;
    Record& record = records_[static_cast<std::size_t>(index)];
    record.layer->setVisible(true);
    // The background marks records with win set; the others show without it.
    record.background->setVisible(log->win);
    if (!record.text) record.text = richLabelIn(record.layer);
    if (record.text) record.text->initWithRichText(recordMarkup(*log));
}

// Joins fixed phrases in the reward colour with values in orange. The rank brings its own spaces,
// so rank 12 becomes " 12 ", while the coin and faith formats come from the language texts.
std::string CCBPopupPVPMain::getRewardDes() const {
    const ArenaMgr& arena = *ArenaMgr::instance();
    return colored(kRewardColour, text("ARENA_INFO_1")) + colored(kOrange, text("ARENA_INFO_2")) +
           colored(kRewardColour, text("ARENA_INFO_3")) +
           colored(kOrange, TextFormat::format(" %d ", {arena.getRank()})) +
           colored(kRewardColour, text("ARENA_INFO_4")) +
           colored(kOrange, TextFormat::format(text("ARENA_INFO_5"), {arena.getRewardGetCoins()})) +
           colored(kRewardColour, text("ARENA_INFO_6")) +
           colored(kOrange, TextFormat::format(text("ARENA_INFO_7"), {arena.getRewardGetFaith()}));
}

void CCBPopupPVPMain::refreshChallengeList() {
    const auto players = ArenaMgr::instance()->getArenaPlayerInfoList();
    // Also the limit for opponentOf and the entrance animation, so rows past the end of the list
    // neither move nor answer a press.
    shownRows_ = std::min<int>(static_cast<int>(players.size()), kRows);
    for (int i = 0; i < shownRows_; ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        const ServerPlayerInfo& player = *players[static_cast<std::size_t>(i)];
        // May be null when the arena has no rank entry for this player; the row then shows rank 0.
        const pb::ObjData* entry = ArenaMgr::instance()->getPlayerRank(player.playerId);
        row.rank->setString(std::to_string(entry ? entry->index() : 0));
        row.name->setString(player.name);
        row.level->setString(TextFormat::format("LV:%d", {player.level}));
        fillRow(row, player.playerId);
        // Keeps the first flagged row that was ever found; later refreshes do not replace it.
        if (!guideButton_ && entry && entry->has_flag() && entry->flag()) guideButton_ = row.button;
    }
    // During the cool-down the entrance is put off: refreshWaitTime starts it once the wait layer
    // goes.
    if (!waitLayer->isVisible()) startChallengeListAni();
}

void CCBPopupPVPMain::fillRow(Row& row, int playerId) {
    // A row shows from its first opponent on; it is never cleared.
    for (engine::Node* widget : {static_cast<engine::Node*>(row.button), static_cast<engine::Node*>(row.level),
                                 static_cast<engine::Node*>(row.name), static_cast<engine::Node*>(row.rank)})
        widget->setVisible(true);
    // The player's own row uses one picture for both states, so pressing it shows no change;
    // onChallengePressed turns that press away as well.
    if (playerId == UserData::instance()->getPlayerId())
        setButtonPictures(row.button, "pvp_button3.png", "pvp_button3.png");
    else
        setButtonPictures(row.button, "pvp_button1.png", "pvp_button2.png");
    // opponentOf reads the id back from here, so the tag must be renewed whenever the row gets
    // another player.
    row.button->setTag(playerId);
    engine::logDebug("======== playerID = %d", playerId);
}

// Rows enter one after the other: the first at once, the third after 2 * kRowDelay.
void CCBPopupPVPMain::startChallengeListAni() {
    for (int k = 0; k < shownRows_; ++k)
        animateRow(rows_[static_cast<std::size_t>(k)], kRowDelay * static_cast<float>(k));
}

// Each widget falls back to where it rests, so that a refresh during the animation does not move the row for good.
void CCBPopupPVPMain::animateRow(Row& row, float delay) {
    const std::array<engine::Node*, 4> widgets = {row.button, row.level, row.name, row.rank};
    for (std::size_t w = 0; w < widgets.size(); ++w) {
        engine::Node* widget = widgets[w];
        if (!row.homeTaken) row.home[w] = widget->getPosition();
        // Ends an entrance still under way, which would otherwise go on changing the same position
        // and opacity alongside the new one.
        widget->stopAllActions();
        widget->setOpacity(0);
        widget->setPosition(row.home[w].x, row.home[w].y - kRowDrop);
        // The widget stays transparent and kRowDrop off its place during the delay, then fades in
        // and moves home at the same time over kRowFade.
        widget->runAction(
            engine::Sequence::create({engine::DelayTime::create(delay),
                                      engine::Spawn::create({engine::FadeTo::create(kRowFade, 255),
                                                             engine::MoveTo::create(kRowFade, row.home[w])})})
                .get());
    }
    // Set after the loop, because all four widgets must record their rest position in the first
    // run. Set inside it, the later ones would move to a position never taken.
    row.homeTaken = true;
}

// --- presses --------------------------------------------------------------------------------------------------------

void CCBPopupPVPMain::onBackPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (guideRuns()) return;
    // Closing goes through the action manager; the popup does not remove itself here.
    ActionManager::instance()->addAction(ACTION_CLOSE_ARENA);
}

int CCBPopupPVPMain::opponentOf(const engine::Button* sender) const {
    // Rows beyond the list keep what they showed last and challenge nobody.
    for (int k = 0; k < shownRows_; ++k)
        if (sender && rows_[static_cast<std::size_t>(k)].button == sender) return sender->getTag();
    // No player: a null sender or a button outside the shown rows ends here, and the caller gives
    // up on -1.
    return -1;
}

void CCBPopupPVPMain::onChallengePressed(engine::Button* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    ArenaMgr& arena = *ArenaMgr::instance();
    // A running cool-down blocks every challenge, before the row is even looked up.
    if (arena.getCdTime() > 0) return;
    const int opponent = opponentOf(sender);
    if (opponent == -1 || opponent == UserData::instance()->getPlayerId()) return;
    // During the tutorial only the button it points at may go on.
    if (guideRuns() && sender != guideTarget()) return;
    switch (arena.checkCanPK(opponent)) {
        case ArenaMgr::kPkAllowed: {
            // The tutorial step ends here, before the team selection opens.
            GuideMgr::instance().stopGuide();
            auto action = std::make_unique<Action>(ACTION_OPEN_TEAM_SELECT);
            action->iParam1 = kArenaChallengeAction;
            action->iParam2 = opponent;
            ActionManager::instance()->addAction(std::move(action));
            break;
        }
        case ArenaMgr::kPkNoChallengesLeft:
            // Must come before addChallengeCount, which checks for a pending opponent to decide
            // between a fight and a plain purchase.
            arena.setPendingChallenge(opponent);
            addChallengeCount();
            break;
        default:
            break;
    }
}

void CCBPopupPVPMain::onAddPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (guideRuns()) return;
    // Drops an opponent left from an earlier press, so that buying from this button does not start
    // a fight.
    ArenaMgr::instance()->clearPendingChallenge();
    addChallengeCount();
}

// Takes one of three ways. Unless the confirmation is switched off, it requests the price and
// changes nothing yet. With it off, a pending opponent is challenged directly, and without one the
// challenges are simply bought.
void CCBPopupPVPMain::addChallengeCount() {
    ArenaMgr& arena = *ArenaMgr::instance();
    if (!GameFlag::instance()->skipArenaCountConfirm()) {
        ViewHelper::startLoading();
        Network::instance()->loadRefreshUseMoney(REFRESH_ARENA_CHALLENGES);
    } else if (arena.hasPendingChallenge()) {
        // The server charges the gems: no challenge is left, so the challenge goes with useGem.
        arena.pk(arena.getPendingTarget());
    } else {
        ViewHelper::startLoading();
        Network::instance()->refreshUse(REFRESH_ARENA_CHALLENGES);
    }
}

void CCBPopupPVPMain::onNoWaitPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // The loading display starts only if a request really went out.
    if (ArenaMgr::instance()->requestClearCDPrice()) ViewHelper::startLoading();
}

void CCBPopupPVPMain::showPlayerInfo(engine::Button* sender, unsigned) {
    if (guideRuns() || !sender) return;
    const std::vector<int>& top = ArenaMgr::instance()->getTopRankPlayerIds();
    // The buttons' tags count from 1, the ranking from 0: tag 1 asks for top[0]. A tag beyond the
    // present ranking is ignored.
    const int index = sender->getTag() - 1;
    if (index < 0 || index >= static_cast<int>(top.size())) return;
    const int id = top[static_cast<std::size_t>(index)];
    // The player's own entry gets a short message in place of a request.
    if (id == UserData::instance()->getPlayerId()) {
        ViewHelper::showToastText(text("ARENA_INFO_36"));
        return;
    }
    ViewHelper::startLoading();
    Network::instance()->loadOtherPlayerInfo(id);
    // Tells the town scene that the requested info belongs to the arena. Under any other running
    // scene the cast gives null and no mark is set.
    if (auto* town = dynamic_cast<VillageScene*>(engine::Director::instance().getRunningScene()))
        town->setshowArenaPlayerInfo(true);
}

// --- countdowns and the tutorial ------------------------------------------------------------------------------------

void CCBPopupPVPMain::update(float dt) {
    CCBBasePopup::update(dt);
    refreshRewardTime();
    refreshWaitTime();
}

void CCBPopupPVPMain::refreshRewardTime() {
    const int seconds = ArenaMgr::instance()->getRewardGetTime();
    const std::string shown = StringUtil::getTimeTextWithoutSuffix(seconds);
    // Compares the printed texts, not the seconds, so the label is set only when its visible text
    // would change.
    if (shown == StringUtil::getTimeTextWithoutSuffix(lastRewardTime_)) return;
    lastRewardTime_ = seconds;
    rewardTime->setString(shown);
}

void CCBPopupPVPMain::refreshWaitTime() {
    const float cd = ArenaMgr::instance()->getCdTime();
    if (cd > 0) {
        if (!waitLayer->isVisible()) waitLayer->setVisible(true);
        // The cast drops the fraction, so in the last second the text is that of 0 while the layer
        // still covers the list.
        waitTime->setString(StringUtil::getTimeTextWithoutSuffix(static_cast<int>(cd)));
    } else if (waitLayer->isVisible()) {
        waitLayer->setVisible(false);
        // Runs once per cool-down, as the layer is hidden by then and this branch is not entered
        // again.
        startChallengeListAni();
    }
}

// Starts a waiting tutorial step only after the popup's entrance is over. With no step waiting it
// does nothing beyond the base class.
void CCBPopupPVPMain::doEnterActionEnd(engine::Node* node) {
    CCBBasePopup::doEnterActionEnd(node);
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mNextStep == GUIDE_STEP_NONE) return;
    engine::Button* target = guideTarget();
    engine::Point point{0, 0};
    // The button's position is relative to its parent, so the parent converts it to world space.
    // Without a target the point stays at 0, 0.
    if (target && target->getParent()) point = target->getParent()->convertToWorldSpace(target->getPosition());
    guide.startGuide(guide.mNextStep, point);
    // Cleared after startGuide has received it, so the same step is not started again the next
    // time the popup opens.
    guide.mNextStep = GUIDE_STEP_NONE;
}
