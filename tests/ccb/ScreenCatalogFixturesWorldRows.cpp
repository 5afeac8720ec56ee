// The rows of the fight, map, stat, town and board-game screens, each opened alone with one row's data.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/unit/Model.h"
#include "battle/unit/ModelTypes.h"
#include "ccb/ScreenCatalogFill.h"
#include "ccb/ScreenCatalogFixtures.h"
#include "ccb/battle/CCBBattleGuest.h"
#include "ccb/battle/CCBBattleMapPoint.h"
#include "ccb/battle/CCBBattleSelectButton.h"
#include "ccb/battle/CCBFullScreenTip.h"
#include "ccb/battle/CCBPopupBattleRewardView.h"
#include "ccb/campaign/CCBCampaignMapPoint.h"
#include "ccb/campaign/CCBCampaignMonsterIcon.h"
#include "ccb/chapter/CCBChapterButton.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/game/CCBAssistantView.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBFightTip.h"
#include "ccb/game/CCBGameHpBar.h"
#include "ccb/game/CCBGamePlayerIcon.h"
#include "ccb/game/CCBGameStatView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/CCBMonsterLoc.h"
#include "ccb/game/CCBPlayerLoc.h"
#include "ccb/game/CCBTeamSkillIcon.h"
#include "ccb/miniGame/CCBBoxAnimation.h"
#include "ccb/miniGame/CCBCatAnimation.h"
#include "ccb/pvp/CCBPVPPlayer.h"
#include "ccb/stat/CCBStatItem.h"
#include "ccb/stat/CCBStatNum.h"
#include "ccb/stat/CCBStatPlayer.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBMissionCell.h"
#include "ccb/village/CCBMissionDialogInputView.h"
#include "ccb/village/CCBPopupWorldBossNotiView.h"
#include "ccb/village/CCBTeamIcon.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/LeftViewCell.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/classic/BattleDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/text/LoadingDataMgr.h"
#include "data/world/CampaignDataMgr.h"
#include "modes/chapter/ChapterRecords.h"
#include "modes/pvp/PVPModel.h"
#include "player/UserData.h"
#include "player/mission/MissionData.h"
#include "protocol/ChapterProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "widget/Button.h"

namespace catalogfixtures {

namespace {

// A member in the fight: its HP of its maximum, its MP over the first band and half the second.
constexpr int kMaxHp = 1000;
constexpr int kHp = 800;
constexpr int kMp = 150;
constexpr float kHpShare = 0.8f;
constexpr float kBandWidths[] = {80, 40, 0};
constexpr int kFirstPosition = 1;
// The picture a team skill's button shows until it is told which skill it is.
constexpr const char* kSkillPictureOfTheFile = "icon/team_skill_11@2x.png";
// The monsters beyond the left edge.
constexpr int kMonstersBeyond = 3;
// The meadow path's first fight tip.
constexpr const char* kMeadowTip = "Slimes split when struck hard.";
// The first point of the campaign map, one of its five sections done: its bar of 106 points is filled by a fifth and
// a sliver of 3.
constexpr int kFirstCampaignPoint = 1;
constexpr int kSectionsDone = 1;
constexpr float kOneSectionFilled = 106.0f / 5 + 3;
// Three stars: the section's grade, and the chapter's grade from which a section may be swept.
constexpr int kThreeStars = 3;
// A coin reward of a check-in box, and the grade of its box.
constexpr int kCoins = 100;
constexpr int kBoxGrade = 2;
// Another player's fighter in the duel's second place, and his bar of 90 points cut to the HP he has left.
constexpr int kSecondPlace = 2;
constexpr float kFighterBar = 90.0f * kHp / kMaxHp;
// The slime's card, by its picture number in the monster table.
constexpr const char* kSlimeCard = "mcard_s400@2x.png";
// The level of the player's team.
constexpr int kTeamLevel = 7;
// The parts of a guest place that its empty look hides: the kick button, the mark of a guest who left, the owner's
// flag and the platform.
constexpr std::size_t kHiddenWhenEmpty = 4;

// Widths worked out by hand, against those the views compute in single precision.
bool near(float width, float expected) { return std::abs(width - expected) < 0.01f; }

// Whether the sprite shows the picture: a loose file, or one of the art archive once read.
bool showsPicture(const engine::Sprite* sprite, const std::string& picture) {
    if (!sprite || !sprite->getTexture()) return false;
    const engine::TextureCache& cache = engine::TextureCache::instance();
    return sprite->getTexture() == cache.textureForKey(picture) || sprite->getTexture() == cache.getArtImage(picture);
}

// How many sprites of the view's tree show one of the pictures.
std::size_t picturesShowing(const engine::Node& view, const std::vector<std::string>& pictures) {
    std::size_t found = 0;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&view))
        found += std::any_of(pictures.begin(), pictures.end(),
                             [&](const std::string& picture) { return showsPicture(sprite, picture); });
    for (const auto& child : view.getChildren()) found += picturesShowing(*child, pictures);
    return found;
}

// A view that the game makes through its own create, which also hands it what it shows.
template <class Screen>
FilledScreen madeAndCounted(engine::Ref<Screen> (*make)(), std::size_t (*shown)(Screen&), std::size_t rows,
                            void (*before)() = nullptr) {
    ScreenEntry entry = screenEntry<Screen>();
    entry.open = [make, before] {
        if (before) before();
        return engine::Ref<CCBBase>(make());
    };
    return {entry, [shown](engine::Node& screen) { return shown(dynamic_cast<Screen&>(screen)); }, rows};
}

// The tables of the maps, the campaign and the fights' tips, which the catalogue's own loading leaves out. A table
// another fixture has read stays as it is: a battle under way borrows its map's row.
void rowTables() {
    static const bool loaded = [] {
        if (!BattleDataMgr::instance().getBattleClassicInfo(kOldRoad)) BattleDataMgr::instance().loadFromFile();
        if (CampaignDataMgr::instance().getPoints().empty()) CampaignDataMgr::instance().loadFromFile();
        if (LoadingDataMgr::instance().getLoadingMessagesWithType(CCBGameView::kFightTipType1, kMeadowPath).empty())
            LoadingDataMgr::instance().loadMessage();
        return true;
    }();
    (void)loaded;
}

// The knight in the team's first place, hurt and with MP for a team skill, as the world holds him in a fight.
engine::Ref<Model> knightInFight() {
    engine::Ref<Model> unit = Model::create();
    unit->setMonsterID(kPlayerModelBase + kKnight);
    unit->initNewPlayer(kFirstPosition, static_cast<PLAYER_JOB>(kKnight), 0);
    unit->property().maxHp = kMaxHp;
    unit->setHP(kHp);
    unit->setMP(kMp);
    unit->changeState(MODEL_STATE_STAND);
    return unit;
}

// --- the fight HUD's pieces -----------------------------------------------------------------------------------------

// The knight's panel, no reserve behind him, as the HUD builds its first position.
void knightsPanel(CCBGameStatView& panel) { panel.initWith(knightInFight().get(), nullptr, kFirstPosition); }

std::size_t portraitsAndBars(CCBGameStatView& panel) {
    return countOf<CCBGamePlayerIcon>(panel) + countOf<CCBGameHpBar>(panel);
}

// The knight's bar after a frame of the fight. The bar does not hold the unit it shows, and is not drawn again once
// the unit goes.
void knightsBar(CCBGameHpBar& bar) {
    engine::Ref<Model> knight = knightInFight();
    bar.initWith(knight.get());
    bar.update(0);
}

// The HP layers cut to the HP left, and each MP band to its share of the MP.
std::size_t partsAtTheirShare(CCBGameHpBar& bar) {
    std::size_t shown = 0;
    for (int layer = 0; layer < 2; ++layer) {
        const engine::Sprite* hp = bar.getHpLayer(layer);
        shown += near(hp->getTextureRect().size.width, hp->getTexture()->getContentSize().width * kHpShare);
    }
    for (int band = 0; band < CCBGameHpBar::kBands; ++band)
        shown += near(bar.getMpBand(band)->getTextureRect().size.width, kBandWidths[band]);
    return shown;
}

// The knight's portrait, fighting, as his panel makes it.
void knightsPortrait(CCBGamePlayerIcon& icon) {
    icon.initWith(knightInFight().get(), kKnight, PLAYER_STATE_ACTIVE, kFirstPosition);
}

std::size_t knightsHead(CCBGamePlayerIcon& icon) {
    return showsPicture(icon.getIcon(), CharacterInfoDataMgr::instance().getCharacterIcon1(kKnight, 0));
}

// The support bar of a fight where the knight and the wanderer support.
void twoSupporters(CCBAssistantView& bar) { bar.initWith({kKnight, kWanderer}); }

std::size_t supportersShown(CCBAssistantView& bar) {
    constexpr int kJobImageKind = 2;
    CharacterInfoDataMgr& characters = CharacterInfoDataMgr::instance();
    return picturesShowing(
        bar, {characters.getJobImage(kKnight, kJobImageKind), characters.getJobImage(kWanderer, kJobImageKind)});
}

// The first team skill's button, as the row builds it.
void stormOfBlades(CCBTeamSkillIcon& icon) {
    icon.setSkillID(kFirstTeamSkill);
    icon.refreshView();
}

std::size_t skillPictureShown(CCBTeamSkillIcon& icon) {
    const engine::Texture* file = engine::TextureCache::instance().textureForKey(kSkillPictureOfTheFile);
    return file && icon.getSkillSprite()->getTexture() != file;
}

// The marker of three monsters beyond the left edge.
void threeBeyondTheLeft(CCBMonsterLoc& marker) {
    marker.setCount(kMonstersBeyond);
    marker.setDirection(true);
}

std::size_t countPointingLeft(CCBMonsterLoc& marker) {
    return textsShown(marker, {std::to_string(kMonstersBeyond)}) + (marker.getPicture()->getScaleX() < 0);
}

// The marker of the wanderer out of view on the left.
void wandererOnTheLeft(CCBPlayerLoc& marker) {
    marker.initWith(kWanderer);
    marker.setDirection(true);
}

std::size_t wanderersHead(CCBPlayerLoc& marker) {
    return picturesShowing(marker, {CharacterInfoDataMgr::instance().getCharacterIcon3(kWanderer, 0)});
}

// The meadow path's first tip, as the HUD fires it two seconds into the fight.
void meadowTip(CCBFightTip& tip) {
    rowTables();
    const std::vector<LoadingMessage> tips =
        LoadingDataMgr::instance().getLoadingMessagesWithType(CCBGameView::kFightTipType1, kMeadowPath);
    tip.initWithTip(tips.empty() ? "" : tips.front().messageText, {0, 0}, [] {});
    tip.appear();
}

std::size_t meadowTipShown(CCBFightTip& tip) { return textsShown(tip, {kMeadowTip}); }

// --- the result screen's pieces -------------------------------------------------------------------------------------

// A potion won, as the result screen's reward row shows it.
void potionWon(CCBStatItem& icon) {
    ItemDataMgr& items = ItemDataMgr::instance();
    icon.setImage(items.getItemIconFile(kPotion), 1, true);
    const std::string frame = items.getBagIconBgFile(kPotion, false);
    if (!frame.empty()) icon.setItemBgImage(frame);
    icon.setItemId(kPotion);
    icon.startInit();
}

std::size_t potionShown(CCBStatItem& icon) {
    return textsShown(icon, {"X 1"}) +
           showsPicture(icon.getIconImg(), ItemDataMgr::instance().getItemIconFile(kPotion));
}

// The coins a fight paid, as the result screen counts them.
void coinsPaid(CCBStatNum& number) {
    number.setType(0, 0, 0);
    number.setNum(120);
}

std::size_t coinsDrawn(CCBStatNum& number) { return number.drawnText() == "120"; }

// The knight's record after a fight that paid 40 exp, at the level he had.
void knightsRecord(CCBStatPlayer& panel) {
    pb::PlayerCharacterInfo record;
    record.set_characherid(kKnight);
    record.set_level(3);
    record.set_exp(10);
    record.set_nextlevelreqexp(100);
    record.set_grade(1);
    panel.setInfo(record, 40);
}

std::size_t knightsRecordShown(CCBStatPlayer& panel) {
    return textsShown(panel, {"Lv 3", "+40"}) +
           picturesShowing(panel, {CharacterInfoDataMgr::instance().getCharacterIcon1(kKnight, 0)});
}

// --- the maps' and the chapter select's pieces ----------------------------------------------------------------------

// The old road's point, its single-player part not yet cleared, as the map of battles lays it.
void oldRoadsPoint(CCBBattleMapPoint& point) {
    rowTables();
    point.initWithBattleInfo(BattleDataMgr::instance().getBattleClassicInfo(kOldRoad), nullptr);
    point.setValue(kOldRoad);
    point.close();
}

std::size_t oldRoadNamed(CCBBattleMapPoint& point) { return textsShown(point, {"Old road"}); }

// The choice over the old road's point: its single-player part is not cleared, so "multi" is not offered.
void singleOnly(CCBBattleSelectButton& choice) {
    choice.initWithPosition({0, 0}, true, false);
    choice.setValue(kOldRoad);
}

std::size_t choicesRefused(CCBBattleSelectButton& choice) {
    return !choice.getSingleButton()->isEnabled() + !choice.getMultiButton()->isEnabled();
}

// A guest place of the room, in the look the room gives each of its three.
void emptyPlace(CCBBattleGuest& guest) { guest.initDefault(); }

std::size_t partsHidden(CCBBattleGuest& guest) {
    std::size_t hidden = 0;
    for (const char* part : {"kickBtn", "leave", "flag", "platform"}) hidden += !guest.member(part)->isVisible();
    return hidden;
}

// The campaign's first point in progress, one section done, as the campaign map lays it.
void firstPointInProgress(CCBCampaignMapPoint& point) {
    rowTables();
    for (const CampaignPoint& row : CampaignDataMgr::instance().getPoints()) {
        if (row.pointId != kFirstCampaignPoint) continue;
        point.setName(row.pointName);
        point.setId(row.icon);
        point.setProgress(kSectionsDone);
        point.setState(kCampaignPointInProgress);
    }
}

std::size_t pointShown(CCBCampaignMapPoint& point) {
    return textsShown(point, {"Camp 1"}) + near(point.getFill()->getPreferredSize().width, kOneSectionFilled);
}

// The slime's card of a campaign point.
void slimesCard(CCBCampaignMonsterIcon& card) { card.initWith(kSlime); }

std::size_t slimeShown(CCBCampaignMonsterIcon& card) {
    return textsShown(card, {"LV1"}) + picturesShowing(card, {kSlimeCard});
}

// The meadow path won with three stars, as the chapter select lays its first section.
void meadowPathWon(CCBChapterButton& button) {
    pb::SectionInfo section;
    section.set_sectionid(kMeadowPath);
    section.set_name("Meadow Path");
    section.set_grade(kThreeStars);
    section.set_battlestatus(CCBPopupSelectChapter::kCompleted);
    button.setChapterButton(Chapter::kNormal, section, nullptr, kThreeStars);
}

std::size_t meadowPathShown(CCBChapterButton& button) {
    return textsShown(button, {"Meadow Path"}) + button.getCleanButton()->isVisible() +
           showsPicture(button.getRatingIcon(), CCBChapterButton::ratingPicture(kThreeStars));
}

// --- the town's pieces ----------------------------------------------------------------------------------------------

// Old Tobin's second mission, as the mission list shows its row.
void tobinsMission(CCBMissionCell& row) {
    const pb::PbMissionData data = missionOfTobin(2);
    auto mission = engine::make<MissionData>();
    mission->parseFromData(&data);
    row.setMissionData(mission.get());
}

std::size_t missionShown(CCBMissionCell& row) {
    return textsShown(row, {"+100", "+50"}) + (row.getTextView() != nullptr);
}

// The reminder list as the button bars make it, opened to its cells.
void remindersOpened(CCBLeftVillageView& list) {
    list.initWith(nullptr, nullptr);
    list.reloadTable();
}

// The leader of team level 7, whose head the top-left panel shows.
void leaderOfLevelSeven() {
    twoHeroes();
    UserData::instance()->mutableStatus().level = kTeamLevel;
}

engine::Ref<CCBTeamIcon> leadersHead() { return CCBTeamIcon::create(nullptr, false); }

std::size_t headAndLevel(CCBTeamIcon& head) {
    return textsShown(head, {"Lv7"}) + picturesShowing(head, {CharacterInfoDataMgr::instance().getCharacterIcon3(
                                                                 kKnight, UserData::instance()->getGender())});
}

// The bars of a normal town, as its HUD makes them.
engine::Ref<CCBVillageButtonView> normalTownsBars() { return CCBVillageButtonView::create(nullptr, false); }

// The leader's head, the reminder list and the chat strip, and the leader's name.
std::size_t townsPanels(CCBVillageButtonView& bars) {
    return countOf<CCBTeamIcon>(bars) + countOf<CCBLeftVillageView>(bars) + countOf<CCBChatText>(bars) +
           textsShown(bars, {"Rowan"});
}

// --- the duel's, the check-in's and the draws' pieces ---------------------------------------------------------------

// Another player's knight in the second place of the duel, hurt.
void brisasKnight(CCBPVPPlayer& panel) {
    engine::Ref<PVPModel> fighter = PVPModel::createForPanel(kSecondPlace);
    fighter->setJob(kKnight);
    fighter->setObjName("Brisa");
    fighter->setLevel(10);
    fighter->property().maxHp = kMaxHp;
    fighter->setHP(kHp);
    panel.setViewByPVPModel(fighter.get());
}

std::size_t fighterShown(CCBPVPPlayer& panel) {
    return textsShown(panel, {"Brisa", "Lv 10", std::to_string(kSecondPlace)}) +
           near(panel.hpBar()->getTextureRect().size.width, kFighterBar);
}

// A cat pulling a box of the second grade at the middle pace, as the check-in's reward page sends it.
void catWithSecondGradeBox(CCBCatAnimation& cat) {
    cat.initRewardGrade(kBoxGrade);
    cat.startAnimation(CCBCatAnimation::kModeMid);
}

std::size_t catsBoxShown(CCBCatAnimation& cat) {
    return showsPicture(cat.getBox(), rewardbox::closedPicture(kBoxGrade));
}

// A box of the second grade opening on a hundred coins, as the check-in's result page opens it.
void hundredCoinsBox(CCBBoxAnimation& box) {
    box.initAnimation(UserData::kCurrencyCoin, kCoins, kBoxGrade, 0);
    box.setScheduleToStart(0);
}

std::size_t boxShown(CCBBoxAnimation& box) {
    return textsShown(box, {"x" + std::to_string(kCoins)}) +
           showsPicture(box.getCloseBox(), rewardbox::closedPicture(kBoxGrade)) +
           showsPicture(box.getOpenBox(), rewardbox::openPicture(kBoxGrade));
}

// Two potions on a card of the box draw, turned to its front.
void twoPotionsCard(CCBDropBox& card) {
    pb::PbItemCard potions;
    potions.set_itemid(kPotion);
    potions.set_num(2);
    card.initFrontFaceWith(&potions, DROP_BOX_FRONT_ITEM);
    card.showFrontSide();
}

std::size_t potionsCardShown(CCBDropBox& card) {
    return textsShown(card, {"Red potion X2"}) + card.getCardSprite()->getChildrenCount();
}

}  // namespace

std::vector<FilledScreen> worldRowScreens() {
    return {
        filledAndCounted<CCBGameStatView>(knightsPanel, portraitsAndBars, 3),
        filledAndCounted<CCBGameHpBar>(knightsBar, partsAtTheirShare, 5),
        filledAndCounted<CCBGamePlayerIcon>(knightsPortrait, knightsHead, 1),
        filledAndCounted<CCBAssistantView>(twoSupporters, supportersShown, 2),
        filledAndCounted<CCBTeamSkillIcon>(stormOfBlades, skillPictureShown, 1),
        filledAndCounted<CCBMonsterLoc>(threeBeyondTheLeft, countPointingLeft, 2),
        filledAndCounted<CCBPlayerLoc>(wandererOnTheLeft, wanderersHead, 1),
        filledAndCounted<CCBFightTip>(meadowTip, meadowTipShown, 1),
        filledAndCounted<CCBStatItem>(potionWon, potionShown, 2),
        filledAndCounted<CCBStatNum>(coinsPaid, coinsDrawn, 1),
        filledAndCounted<CCBStatPlayer>(knightsRecord, knightsRecordShown, 3, twoHeroes),
        filledAndCounted<CCBBattleMapPoint>(oldRoadsPoint, oldRoadNamed, 1),
        filledAndCounted<CCBBattleSelectButton>(singleOnly, choicesRefused, 1),
        filledAndCounted<CCBBattleGuest>(emptyPlace, partsHidden, kHiddenWhenEmpty),
        filledAndCounted<CCBCampaignMapPoint>(firstPointInProgress, pointShown, 2),
        filledAndCounted<CCBCampaignMonsterIcon>(slimesCard, slimeShown, 2),
        filledAndCounted<CCBChapterButton>(meadowPathWon, meadowPathShown, 3),
        filledAndCounted<CCBMissionCell>(tobinsMission, missionShown, 3),
        filled<CCBLeftVillageView, LeftViewCell, 2>(remindersOpened, twoReminders),
        madeAndCounted<CCBTeamIcon>(leadersHead, headAndLevel, 2, leaderOfLevelSeven),
        madeAndCounted<CCBVillageButtonView>(normalTownsBars, townsPanels, 4, twoReminders),
        filledAndCounted<CCBPVPPlayer>(brisasKnight, fighterShown, 4),
        filledAndCounted<CCBCatAnimation>(catWithSecondGradeBox, catsBoxShown, 1),
        filledAndCounted<CCBBoxAnimation>(hundredCoinsBox, boxShown, 3),
        filledAndCounted<CCBDropBox>(twoPotionsCard, potionsCardShown, 2),
        bare<CCBPopupWorldBossNotiView>("reads its title and its three texts from the strings as it loads"),
        bare<CCBMissionDialogInputView>("a form for a promotion code; only its dialog hears the answer"),
        bare<CCBPopupBattleRewardView>("nothing in the game fills the reward panel; it shows its frame"),
        bare<CCBFullScreenTip>("nothing in the game shows it, and it binds nothing"),
    };
}

}  // namespace catalogfixtures
