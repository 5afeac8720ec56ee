#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/text/Language.h"
#include "battle/BattleFixture.h"
#include "battle/skill/SupportSkillMgr.h"
#include "battle/skill/TeamSkillMgr.h"
#include "battle/unit/Model.h"
#include "battle/unit/ModelSprite.h"
#include "battle/unit/ModelTypes.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "ccb/ScreenCatalogFill.h"
#include "ccb/battle/CCBBattleGuest.h"
#include "ccb/battle/CCBBattleInfoView.h"
#include "ccb/battle/CCBBattleMapPoint.h"
#include "ccb/battle/CCBBattleMapView.h"
#include "ccb/battle/CCBBattleSelectButton.h"
#include "ccb/battle/CCBBattleView.h"
#include "ccb/battle/CCBPopupBattleRoomView.h"
#include "ccb/campaign/CCBCampaignMapPoint.h"
#include "ccb/campaign/CCBCampaignMapView.h"
#include "ccb/campaign/CCBCampaignMonsterIcon.h"
#include "ccb/campaign/CCBPopupCampaignInfoView.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/game/CCBAssistantView.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxRewardView.h"
#include "ccb/game/CCBDropBoxView.h"
#include "ccb/game/CCBFightTip.h"
#include "ccb/game/CCBGameStatView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/CCBMonsterLoc.h"
#include "ccb/game/CCBOpeningStoryView.h"
#include "ccb/game/CCBPlayerLoc.h"
#include "ccb/game/CCBTeamSkillIcon.h"
#include "ccb/miniGame/CCBBoxAnimation.h"
#include "ccb/miniGame/CCBCatAnimation.h"
#include "ccb/miniGame/CCBRewardCatView.h"
#include "ccb/pub/CCBPopupChangeLeader.h"
#include "ccb/pub/CCBPopupEquipChangingShow.h"
#include "ccb/pub/CCBPopupTatterView.h"
#include "ccb/pub/CCBPopupUnlockAnimation.h"
#include "ccb/resUpdate/CCBResUpdate.h"
#include "ccb/runnings/CCBRunnings.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/title/CCBPopupPlacardView.h"
#include "ccb/title/CCBServerBtn.h"
#include "ccb/title/CCBServerList.h"
#include "ccb/union/CCBPopupInfoView.h"
#include "ccb/union/CCBPopupInput.h"
#include "ccb/union/CCBPopupInputNumber.h"
#include "ccb/union/CCBPopupMultipleChoice.h"
#include "ccb/union/UnionViewText.h"
#include "ccb/village/CCBCityNameBG.h"
#include "ccb/village/CCBMissionCell.h"
#include "ccb/village/CCBMissionList.h"
#include "ccb/village/CCBPopupAlchemyView.h"
#include "ccb/village/CCBPopupPowerChargeView.h"
#include "ccb/village/CCBPopupUserInfo.h"
#include "ccb/village/CCBWorldBossGold.h"
#include "ccb/village/CCBWorldBossHpBar.h"
#include "ccb/village/CCBWorldBossTops.h"
#include "ccb/village/CCBWorldBossTopsExt.h"
#include "ccb/village/CCBWorldMapFrame.h"
#include "data/classic/BattleDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/reward/AlchemyDataMgr.h"
#include "data/skill/AssistantSkillDataMgr.h"
#include "data/text/LoadingDataMgr.h"
#include "data/vip/VIPDataMgr.h"
#include "data/world/CampaignDataMgr.h"
#include "minigame/RunningsDataMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/campaign/CampaignMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "modes/classic/BattleMgr.h"
#include "net/update/ServerMgr.h"
#include "player/PlayerInfoBuffer.h"
#include "player/UserData.h"
#include "protocol/ChapterProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/RunningMissionProto.pb.h"
#include "protocol/ServerProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace catalogfixtures {

namespace {

// The fight HUD's pieces of its fight: two members' panels, the markers of the member and the monster out of view,
// a tip, two team skills and the support bar; where the units stand, and the hero whose support is called beside
// the knight's.
constexpr std::size_t kHudPieces = 8;
constexpr int kSecondSupport = 2;
constexpr float kInView = 200;
constexpr float kGround = 528;
// The meadow path's rounds hold slimes and a bat, and its drops are a potion and the knight's blade.
constexpr std::size_t kMeadowCardsAndDrops = 4;
// The campaign's second section, on its first point: its monsters are two slimes and a goblin. The first page holds two
// points.
constexpr int kSecondCampaignSection = 2;
constexpr std::size_t kFirstPagePoints = 2;
constexpr std::size_t kSecondSectionMonsters = 2;
// The board's chests: one every twenty points, the next one shown before it is reached.
constexpr int kFirstChestPoints = 20;
constexpr std::size_t kChestsShownAtFirst = 2;
// The classic maps of one player: the old road, and the ember peak after it.
constexpr int kEmberPeak = 2;
constexpr int kClassicOpen = 1;
// Where the players come in on the old road.
constexpr int kOldRoadEntrance = 10;
// The room's guest places.
constexpr std::size_t kGuestPlaces = 3;
// The world-boss ranking's header row over its dealers.
constexpr std::size_t kRankingHeader = 1;
// Two servers of the directory, the first played before, and the row of the played ones.
constexpr int kFirstServer = 1;
constexpr std::size_t kServerButtons = 3;
// The pub's third hero, his fragment card's six pieces, and the three stages of equipment a preview shows.
constexpr int kDariel = 3;
constexpr std::size_t kFragmentPieces = 6;
constexpr int kPreviewStages = 3;
// The grades of the check-in's reward boxes.
constexpr int kBoxGrades = 3;

// The tables of the maps, the campaign, the board, the alchemy, the VIP levels, the fights' tips and the heroes'
// support, which the catalogue's own loading leaves out; read once.
void worldTables() {
    static const bool loaded = [] {
        BattleDataMgr::instance().loadFromFile();
        CampaignDataMgr::instance().loadFromFile();
        RunningsDataMgr::instance()->loadFromFile();
        AlchemyDataMgr::instance().loadFromFile();
        VIPDataMgr::instance().loadFromFile();
        LoadingDataMgr::instance().loadMessage();
        AssistantSkillDataMgr::instance().loadDataFromFile();
        return true;
    }();
    (void)loaded;
}

// The battle world of a fight under way, the camera over the map's first screen: the knight and the wanderer in the
// team's first two places, the knight in view and the wanderer beyond its right edge, a slime beyond its left edge,
// two team skills owned and two heroes' support to call, on the meadow path, which has fight tips. The HUD reads no
// map.
void fightUnderWay() {
    worldTables();
    twoHeroes();
    ChapterMgr::instance().setCurChapter(kMeadowPath);
    Camera& camera = Camera::instance();
    camera.setScreenSize({Camera::kDesignWidth, Camera::kDesignHeight});
    camera.setMapCamera(0, 0, 1);
    camera.updateViewRect();
    const engine::Rect view = camera.getViewRect();
    World* world = World::instance();
    int slot = 1;
    for (int job : {kKnight, kWanderer}) {
        engine::Ref<Model> unit = Model::create();
        unit->setMonsterID(kPlayerModelBase + job);
        unit->initNewPlayer(slot, static_cast<PLAYER_JOB>(job), 0);
        unit->property().maxHp = 1000;
        unit->setHP(800);
        unit->setMP(100);
        unit->changeState(MODEL_STATE_STAND);
        const float x = job == kKnight ? view.origin.x + kInView : view.origin.x + view.size.width + kInView;
        unit->setPosition(x, kGround);
        world->units().members[static_cast<std::size_t>(slot - 1)] = unit;
        ++slot;
    }
    engine::Ref<Model> slime = Model::create();
    slime->initWithID(kSlime, OBJ_TYPE_NONE);
    slime->setCamp(MODEL_CAMP_MONSTER);
    slime->property().maxHp = 100;
    slime->setHP(100);
    slime->setPosition(view.origin.x - kInView, kGround);
    world->addModel(slime, false);
    google::protobuf::RepeatedPtrField<TeamSkillMgr::Status> skills;
    for (int id : {kFirstTeamSkill, kFirstTeamSkill + 1}) {
        TeamSkillMgr::Status* skill = skills.Add();
        skill->set_skillid(id);
        skill->set_skilllevel(1);
        skill->set_mpuse(30);
        skill->set_attacknum(0);
    }
    TeamSkillMgr::instance()->setTeamSkillData(skills);
    pb::FightInfo fight;
    for (int job : {kKnight, kSecondSupport}) {
        pb::ObjData* support = fight.add_supportskillstatus();
        support->set_id(job);
        support->set_num(1);
    }
    fight.set_sectionhppercent(100);
    SupportSkillMgr::instance()->setSkillStatus(&fight);
}

// The HUD after a frame of the fight, as the battle scene refreshes it, and its first tip, which it shows two seconds
// in; it keeps what it shows of the units, and the world is left empty for whatever opens next.
void firstFrameAndTip(CCBGameView& hud) {
    hud.refreshView(0);
    hud.showFightTip();
    World::instance()->cleanChapter();
}

// The members' panels, a marker for each member and for each side's monsters out of view, the tip, the team skills
// and the support bar.
std::size_t panelsMarkersAndSkills(CCBGameView& hud) {
    std::size_t shown = 0;
    for (int position = 1; position <= CCBGameView::kPositions; ++position) {
        shown += hud.getStatView(position) && hud.getStatView(position)->isVisible();
        shown += hud.getPlayerMarker(position) && hud.getPlayerMarker(position)->isVisible();
    }
    for (bool left : {true, false}) shown += hud.getMonsterMarker(left) && hud.getMonsterMarker(left)->isVisible();
    shown += hud.getFightTipView() && hud.getFightTipView()->isVisible();
    return shown + countOf<CCBTeamSkillIcon>(hud) + countOf<CCBAssistantView>(hud);
}

// A won fight of the two heroes, each with a record, paying a potion and a ruby.
void twoHeroesWon(CCBStatView& view) {
    pb::FightItem item;
    item.set_status(1);
    item.set_grade(3);
    item.set_exp(40);
    item.set_coin(120);
    item.set_coinadded(60);
    item.set_teamexp(20);
    for (int job : {kKnight, kWanderer}) {
        pb::PlayerCharacterInfo* record = item.mutable_characterstatus()->add_infos();
        record->set_characherid(job);
        record->set_level(3);
        record->set_exp(10);
        record->set_nextlevelreqexp(100);
        record->set_grade(1);
    }
    for (int good : {kPotion, kRuby}) {
        pb::ObjData* data = item.add_itemdata();
        data->set_id(good);
        data->set_num(1);
    }
    view.refreshViewBy(&item);
}

std::size_t heroPanels(CCBStatView& view) { return view.getPanels().size(); }

// The board as its show reply leaves it: the first chest reached, no mission taken, three throws left.
void firstChestReached(CCBRunnings& board) {
    worldTables();
    pb::PbRunningsMissionStatus status;
    status.set_nowpoint(kFirstChestPoints);
    status.set_missiontype(CCBRunnings::kNoMission);
    status.set_missionvalue(0);
    status.set_finishvalue(0);
    status.set_rewardmoney(0);
    status.set_rewardenergy(0);
    status.set_rewardhonor(0);
    status.set_rewardgem(0);
    status.set_fastfinishgem(0);
    status.set_times(3);
    status.set_rewardexp(0);
    board.refreshByStatus(status);
    board.refreshGLLayerByStatus(status);
    board.refreshInfo(true, false, false);
}

std::size_t chestsShown(CCBRunnings& board) {
    std::size_t shown = 0;
    for (int chest = 1; chest <= CCBRunnings::kChestMarkers; ++chest) shown += board.getBox(chest)->isVisible();
    return shown;
}

// The campaign under way at its second section, with a free quick fight left.
void campaignAtSecondSection() {
    worldTables();
    pb::PbPlayerCampaignStatus status;
    status.set_nowpoint(kSecondCampaignSection);
    status.set_maxpoint(kSecondCampaignSection);
    status.set_canreset(true);
    status.set_maxmp(300);
    status.set_resetgem(50);
    status.set_resetvip(0);
    status.set_freefasttimes(1);
    status.set_fastbattlegem(20);
    status.set_totalfreefasttimes(3);
    status.add_fightarray(kKnight);
    CampaignMgr::instance()->setCampaignStatus(status);
    CampaignMgr::instance()->reload();
}

void pointInProgress(CCBPopupCampaignInfoView& info) { info.iniWith(nullptr); }

// The list of classic maps, both open to one player with plays left.
void twoClassicMaps() {
    worldTables();
    pb::PbClassicBattleList list;
    for (int map : {kOldRoad, kEmberPeak}) {
        pb::PbClassicBattleStatus* status = list.add_classicbattlestatus();
        status->set_mapid(map);
        status->set_opentype(kClassicOpen);
        status->set_times(0);
        status->set_currencytype(0);
        status->set_currencyvalue(0);
    }
    list.set_singletimes(3);
    list.set_singlemaxtimes(5);
    list.set_singlemaxuse(2);
    list.set_multitimes(1);
    list.set_multimaxtimes(3);
    list.set_multimaxuse(3);
    BattleMgr::instance()->handleResponseBattleShow(&list);
}

// The map of battles as the list's reply draws it, the old road's point tapped: its choice of single or multi shows
// above it.
void oldRoadTapped(CCBBattleMapView& map) {
    map.refresh();
    map.buttonBeClicked(map.getMapPoint(kOldRoad));
}

std::size_t pointsAndChoice(CCBBattleMapView& map) {
    return map.getPoints().size() + countOf<CCBBattleSelectButton>(map);
}

// The meadow path's popup as the chapter select opens it, its chapter made current first.
void meadowPath(CCBPopupChapterInfo& info) {
    ChapterMgr::instance().setCurChapter(kMeadowPath);
    pb::SectionInfo section;
    section.set_sectionid(kMeadowPath);
    section.set_name("Meadow Path");
    section.set_grade(3);
    section.set_battlestatus(1);
    info.initWith(section, CCBPopupChapterInfo::kNoHint, 2);
}

std::size_t cardsAndDrops(CCBPopupChapterInfo& info) { return info.getMonsterIds().size() + info.getDropIds().size(); }

// The leader's two missions received, as the reply to the list's first request confirms them. The list reads them
// from the leader only as it builds its rows, so the town is left without one.
void twoMissionsReceived(CCBMissionList& list) {
    engine::Ref<VillagePlayer> leader = Village::instance()->createPlayerToVillageModel(kSelf, kKnight, 0);
    pb::PbMissionList received;
    for (int id : {1, 2}) {
        pb::PbMissionData* mission = received.add_mission();
        *mission = missionOfTobin(id);
        mission->set_status(1);
        mission->set_targetnum(0);
    }
    leader->refreshReceiveMissionList(&received);
    Village::instance()->setTeamLeader(leader);
    pb::PbMissionList empty;
    pb::Result confirmed = reply(pb::CmdTypePlayerMissionList, empty);
    list.handleNetworkData(&confirmed);
    Village::instance()->setTeamLeader(nullptr);
}

// The short ranking of a boss fought by nine: its first two dealers, one of them cached.
void twoDealersRanked() {
    PlayerInfoBuffer::instance()->clean();
    pb::PbPlayerInfos cached;
    cached.set_playerid(kOther);
    cached.set_playername("Brisa");
    cached.set_playerlevel(10);
    cached.set_characterid(kKnight);
    PlayerInfoBuffer::instance()->addPlayerInfo(&cached);
    pb::PbBossInfo info;
    info.set_monsterid(-1);
    info.set_playercount(9);
    info.add_tops(kOther);
    info.add_tops(kOther + 1);
    WorldBossMgr::instance()->refreshBossInfoWith(&info);
}

void rankingShown(CCBWorldBossTops& tops) { tops.refresh(); }

// The full ranking of two dealers, the player's own the second.
void twoDealersDamage() {
    UserData::instance()->setPlayerId(kSelf);
    WorldBossMgr::instance()->setBossMaxHp(1000);
    pb::PbAttackDesc desc;
    for (auto [id, value] : {std::pair{kOther, 600}, std::pair{kSelf, 250}}) {
        pb::PbAttackCount* row = desc.add_attackcount();
        row->set_playerid(id);
        row->set_name(id == kSelf ? "Rowan" : "Brisa");
        row->set_attackvalue(value);
    }
    WorldBossMgr::instance()->refreshTopDesc(&desc);
}

template <class Ranking>
std::size_t rankingRows(Ranking& ranking) {
    return ranking.getTable() ? ranking.getTable()->numberOfCellsInUse() : 0;
}

// The directory of two servers, the first played on before, the first current.
void twoServers() {
    pb::PbServerList directory;
    for (int id : {kFirstServer, kFirstServer + 1}) {
        pb::PbServerInfo* server = directory.add_list();
        server->set_serverid(id);
        server->set_ip("127.0.0.1");
        server->set_port(7000 + id);
        server->set_name("Server " + std::to_string(id));
        server->set_status(pb::SERVER_STATUS_GOOD);
        server->set_serveruri("");
        server->set_artres("");
        server->set_tableres("");
        server->set_tag(pb::SERVER_TAG_NONE);
        server->set_serverlisturl("");
        server->set_accounthistoryurl("");
    }
    directory.set_enforceupdate(false);
    directory.set_moregameflag(false);
    const std::string bytes = protocol::serializePartial(directory);
    ServerMgr::instance().setPbServerList(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned>(bytes.size()));
    auto history = std::make_unique<pb::PbHistoryServer>();
    history->add_serverid(kFirstServer);
    history->set_isdebugaccount(false);
    ServerMgr::instance().setLastLoginServerIds(std::move(history));
    ServerMgr::instance().setCurServerID(kFirstServer);
}

// The list as the title screen builds it.
void serversListed(CCBServerList& list) {
    list.initFacebookLayer();
    list.initLastLoginServerList();
    list.initServerList();
}

// The choices a union's leader has over a member: befriend, make deputy, expel.
void leadersChoices(CCBPopupMultipleChoice& choice) {
    choice.initWithTitle("Brisa", {CCBPopupMultipleChoice::CHOICE_MEMBER_FRIEND,
                                   CCBPopupMultipleChoice::CHOICE_MAKE_DEPUTY, CCBPopupMultipleChoice::CHOICE_EXPEL});
}

std::size_t choicesShown(CCBPopupMultipleChoice& choice) {
    std::size_t shown = 0;
    for (int id : {CCBPopupMultipleChoice::CHOICE_MEMBER_FRIEND, CCBPopupMultipleChoice::CHOICE_MAKE_DEPUTY,
                   CCBPopupMultipleChoice::CHOICE_EXPEL})
        shown += choice.getChoiceButton(id) != nullptr;
    return shown;
}

// A box draws its grade at random: the pictures of every grade are in the picture cache first, as after a few
// check-ins, so that no open meets one for the first time.
void everyBoxSeen() {
    for (int grade = 1; grade <= kBoxGrades; ++grade)
        for (const std::string& picture : {rewardbox::closedPicture(grade), rewardbox::openPicture(grade)})
            engine::TextureCache::instance().addImage(picture);
}

// The reward page of today's check-in, answered with two rewards: a cat runs for each, and once both have arrived the
// result page opens a box for each.
void twoBoxesOpened(CCBRewardCatView& page) {
    pb::PbCheckinStatus status;
    status.set_checkintimes(1);
    status.add_status(true);
    status.set_firstsunday(5);
    status.set_monthfirstdayofweek(4);
    status.set_monthdaycount(30);
    status.set_nowdate(2);
    status.set_checkininarow(1);
    status.set_inarowrewadstatus(false);
    page.initRewardInfo(status, CCBRewardCatView::kSign, 0);
    status.set_checkintimes(0);
    for (int grade : {1, 2}) {
        status.add_rewardvaluegrade(grade);
        status.add_currencytype(1);
        status.add_currencynum(100 * grade);
    }
    page.handleNetworkData(status);
    std::vector<engine::Ref<CCBCatAnimation>> cats;
    for (const auto& child : page.getActionNode()->getChildren())
        if (auto* cat = dynamic_cast<CCBCatAnimation*>(child.get())) cats.emplace_back(cat);
    for (const engine::Ref<CCBCatAnimation>& cat : cats) cat->doActionEnd();
}

// The box draw over two reward cards, its first pick answered.
void twoCardsDealt(CCBDropBoxView& draw) {
    std::vector<pb::PbItemCard> rewards;
    for (int good : {kPotion, kRuby}) {
        pb::PbItemCard card;
        card.set_itemid(good);
        card.set_num(1);
        rewards.push_back(card);
    }
    draw.initWith(nullptr, std::move(rewards));
    pb::ObjData pick;
    pick.set_id(0);
    pick.set_num(10);
    pick.set_flag(1);
    pb::Result answered = reply(pb::CmdTypeBattleBoxOpen, pick);
    draw.handleNetworkResult(&answered);
}

// The old road's page, as its point on the map of battles opens it.
void oldRoadsPage(CCBBattleInfoView& info) { info.initWith(BattleMgr::instance()->getBattleStatus(kOldRoad), nullptr); }

std::size_t oldRoadsTexts(CCBBattleInfoView& info) {
    return textsShown(info, {"Old road", "Level 5 and above", "Plays on this map: 0/2"});
}

// The shared dialog as most callers open it: a message with OK, a back button, the notice title and the check box.
void noticeWithCheckBox(CCBPopupConfirmView& dialog) {
    Language* texts = Language::instance();
    dialog.initMore("The gate opens at dawn.", texts->getText("CONFIRM_OK", nullptr),
                    texts->getText("CONFIRM_CANCEL", nullptr), texts->getText("CONFIRM_INFO_1", nullptr),
                    texts->getText("CONFIRM_INFO_2", nullptr), nullptr);
}

// The check box's own text stands beside it; the switch's text is not shown.
std::size_t noticeTexts(CCBPopupConfirmView& dialog) { return textsShown(dialog, {"Notice", "Don't remind me"}); }

std::size_t leaderHeads(CCBPopupChangeLeader& choice) { return choice.getHeads().size(); }

// The fragment card of the pub's third hero, his fragments complete.
void fragmentsComplete(CCBPopupTatterView& card) {
    pb::PbCharacterFragmentStatus status;
    status.set_characterid(kDariel);
    status.set_nowgrade(0);
    status.set_reqnum(10);
    status.set_nownum(10);
    card.initViewInfo(nullptr, status);
}

std::size_t fragmentPieces(CCBPopupTatterView& card) { return card.getPieces()->getChildrenCount(); }

// The preview of the pub's third hero in his three stages of equipment.
void darielsStages(CCBPopupEquipChangingShow& preview) { preview.initViewInfo(kDariel, 0, 777); }

std::size_t stagesShown(CCBPopupEquipChangingShow& preview) {
    std::size_t shown = 0;
    for (int stage = 0; stage < kPreviewStages; ++stage) shown += preview.getModel(stage) != nullptr;
    return shown;
}

// The potion revealed by the box draw, another pick offered.
void potionRevealed(CCBDropBoxRewardView& view) {
    pb::PbItemCard potion;
    potion.set_itemid(kPotion);
    potion.set_num(2);
    view.initWith(nullptr, {0, 0}, potion, 10, true);
}

void serverResting(CCBPopupPlacardView& placard) { placard.initWithFrame("The server rests until noon.", ""); }

std::size_t restingTexts(CCBPopupPlacardView& placard) { return textsShown(placard, {"The server rests until noon."}); }

// What a storey of the worship tower gives, as its information button tells it.
void storeyExplained(CCBPopupInfoView& info) { info.initWithInfo("Each prayer adds honor.", "Worship tower"); }

std::size_t explainedTexts(CCBPopupInfoView& info) {
    return textsShown(info, {"Each prayer adds honor.", "Worship tower"});
}

// The alchemy at its first level, one of the day's three done.
void firstAlchemyDone(CCBPopupAlchemyView& alchemy) {
    worldTables();
    pb::PbAlchemyStatus status;
    status.set_usegem(10);
    status.set_expvalue(0);
    status.set_todaytimes(1);
    status.set_groupgem(18);
    status.set_groupcoin(20);
    status.set_grouptimes(2);
    alchemy.handleResponseAlchemyShow(status);
}

std::size_t alchemyTexts(CCBPopupAlchemyView& alchemy) { return textsShown(alchemy, {"Lv1", "0/100"}); }

// Energy bought once today of the two a player without VIP may buy, the next offered for 20 gems.
void energyBoughtOnce(CCBPopupPowerChargeView& charge) {
    worldTables();
    pb::PbEnergyBuyStatus status;
    status.set_times(1);
    status.set_nextclickgem(20);
    status.set_energynum(60);
    charge.handleResponsePowerChargeUseGem(status);
}

std::size_t purchasesLeft(CCBPopupPowerChargeView& charge) { return textsShown(charge, {"Purchases left today: 1/2"}); }

// The player's own record: his name, his team's level and its exp.
void rowansRecord() {
    twoHeroes();
    UserData* user = UserData::instance();
    user->setName("Rowan");
    user->mutableStatus().level = 7;
    user->mutableStatus().teamExp = 1200;
    user->mutableStatus().nextLevelReqExp = 3000;
}

void ownInformation(CCBPopupUserInfo& info) { info.initWithParent(nullptr); }

std::size_t recordTexts(CCBPopupUserInfo& info) { return textsShown(info, {"Rowan", "7", "1200/3000"}); }

void greenvalesBanner(CCBCityNameBG& banner) { banner.setCityName("Greenvale"); }

std::size_t bannerTexts(CCBCityNameBG& banner) { return textsShown(banner, {"Greenvale"}); }

// The world map turned to its second row and third column.
void secondRowThirdColumn(CCBWorldMapFrame& frame) { frame.selectPage(1, 2); }

std::size_t markersSelected(CCBWorldMapFrame& frame) {
    std::size_t selected = 0;
    for (int k = 0; k < CCBWorldMapFrame::kMarkers; ++k)
        selected += frame.isSelected(frame.rowMarker(k)) + frame.isSelected(frame.columnMarker(k));
    return selected;
}

// The warehouse's question of how many of the four rubies held to give, in its own words.
void rubiesToGive(CCBPopupInputNumber& input) {
    input.initWith(unionui::format("UNION_INFO_17", {"Ruby", 4LL}).c_str(), unionui::text("UNION_INFO_23").c_str(),
                   "4");
}

std::size_t givingTexts(CCBPopupInputNumber& input) {
    return textsShown(input, {"How many Ruby to give? (4 held)", "Give items"});
}

// The union list's question of the new union's name, with what founding it costs.
void foundingForCoins(CCBPopupInput& input) {
    input.initBy(nullptr, unionui::format("UNION_INFO_151", {500LL}).c_str());
}

std::size_t foundingTexts(CCBPopupInput& input) { return textsShown(input, {"Founding costs 500 coins"}); }

// The gems and revival hearts a boss town's counter shows, as its first frame reads them.
void gemsAndHearts() {
    UserData::Status& status = UserData::instance()->mutableStatus();
    status.chargeGem = 100;
    status.giftGem = 20;
    status.revivalNum = 3;
}

void counterRead(CCBWorldBossGold& counter) { counter.update(0); }

std::size_t counterTexts(CCBWorldBossGold& counter) { return textsShown(counter, {"120", "3"}); }

// The tutorial's speech box in the bottom corner, with the elder's portrait and name and the first tip's words.
void eldersFirstTip(CCBGuideDialog& guide) {
    guide.initWithImage("ccb/ccbResources/guide/tipsvv_1_1.png", 1, true, true);
}

std::size_t speakerNamed(CCBGuideDialog& guide) { return textsShown(guide, {"Elder Bram"}); }

// The opening past its introduction: the first of its picture sequences laid out.
void firstSequenceLaid(CCBOpeningStoryView& opening) {
    opening.start();
    opening.textInfoPart1DidComplete();
}

std::size_t framesLaid(CCBOpeningStoryView& opening) { return opening.getFrameSize().width > 0; }

// The bar of a chapter's boss as the fight HUD shows it, the boss, a slime of the sample, hurt. The world holds the
// boss only while the bar reads it.
void hurtSlime(CCBWorldBossHpBar& bar) {
    engine::Ref<Model> boss = Model::create();
    boss->initWithID(kSlime, OBJ_TYPE_NONE);
    // Named from its row of the monster table, as the world names what it creates.
    if (const MonsterData* row = MonsterDataMgr::instance().getMonster(kSlime)) boss->setObjName(row->mName);
    boss->property().maxHp = 10000;
    boss->setHP(6000);
    World::instance()->setWorldBoss(boss);
    bar.setBossType(CCBWorldBossHpBar::kChapterBoss);
    bar.update(0);
    World::instance()->setWorldBoss(nullptr);
}

std::size_t bossTexts(CCBWorldBossHpBar& bar) { return textsShown(bar, {"6000/10000", "Slime"}); }

void darielUnlocked(CCBPopupUnlockAnimation& celebration) { celebration.initWithCharacterId(kDariel); }

// The update under way from version 3 to 5, as the update scene's actions fill it.
void updateFromThreeToFive(CCBResUpdate& update) {
    update.toUpdateMode();
    update.setVersion(3, 5);
    update.setUpdateInfo(Language::instance()->getText("RES_UPDATE_PREPARING", ""));
}

std::size_t updateTexts(CCBResUpdate& update) {
    return textsShown(update, {"Current version：3", "Latest version：5", "Preparing the update..."});
}

// A classic battle of the old road entered alone, the player at its entrance, as the loading scene's steps leave it.
// It runs on until the next fixture's battle: the view follows its leader.
void oldRoadEntered() {
    worldTables();
    BattleMgr& battle = *BattleMgr::instance();
    battle.leaveBattle();
    UserData::instance()->setPlayerId(kSelf);
    battle.setCurMapId(kOldRoad);
    battle.initializeMapData("classic_1.m2");
    battle.initBattleMap();
    pb::PbBattleClassicData data;
    for (int event : {1, 2, 3}) data.add_eventid(event);
    pb::PbNowEventStatus* standing = data.add_nowevent();
    standing->set_playerid(kSelf);
    standing->set_eventid(kOldRoadEntrance);
    standing->set_doingevent(false);
    data.set_logid("log-1");
    pb::PbPlayerInfos self;
    self.set_playerid(kSelf);
    self.set_characterid(kKnight);
    self.set_playername("Rowan");
    self.set_gender(0);
    self.set_eququality(1);
    battle.handleResponseBattleStart(data, {self});
    battle.initializeBattleModel();
    battle.initBattlePlayer();
}

std::size_t leaderFollowed(CCBBattleView& view) { return view.getLeader() != nullptr; }

}  // namespace

std::vector<FilledScreen> worldScreens() {
    return {
        filledAndCounted<CCBGameView>(firstFrameAndTip, panelsMarkersAndSkills, kHudPieces, fightUnderWay),
        filledAndCounted<CCBStatView>(twoHeroesWon, heroPanels, 2, twoHeroes),
        filledAndCounted<CCBRunnings>(firstChestReached, chestsShown, kChestsShownAtFirst),
        filledAndCounted<CCBOpeningStoryView>(firstSequenceLaid, framesLaid, 1),
        filled<CCBCampaignMapView, CCBCampaignMapPoint, kFirstPagePoints>(asLoaded, campaignAtSecondSection),
        filledAndCounted<CCBBattleView>(asLoaded, leaderFollowed, 1, oldRoadEntered),
        filledAndCounted<CCBBattleMapView>(oldRoadTapped, pointsAndChoice, 3, twoClassicMaps),
        filledAndCounted<CCBPopupChapterInfo>(meadowPath, cardsAndDrops, kMeadowCardsAndDrops),
        filled<CCBMissionList, CCBMissionCell, 2>(twoMissionsReceived),
        filled<CCBPopupCampaignInfoView, CCBCampaignMonsterIcon, kSecondSectionMonsters>(pointInProgress,
                                                                                         campaignAtSecondSection),
        filled<CCBServerList, CCBServerBtn, kServerButtons>(serversListed, twoServers),
        filledAndCounted<CCBPopupUserInfo>(ownInformation, recordTexts, 3, rowansRecord),
        filledAndCounted<CCBPopupAlchemyView>(firstAlchemyDone, alchemyTexts, 2),
        filled<CCBRewardCatView, CCBBoxAnimation, 2>(twoBoxesOpened, everyBoxSeen),
        filledAndCounted<CCBPopupEquipChangingShow>(darielsStages, stagesShown, kPreviewStages, twoHeroes),
        filled<CCBPopupUnlockAnimation, ModelSprite, 1>(darielUnlocked),
        filledAndCounted<CCBPopupTatterView>(fragmentsComplete, fragmentPieces, kFragmentPieces),
        filled<CCBDropBoxView, CCBDropBox, 2>(twoCardsDealt),
        filledAndCounted<CCBWorldBossTopsExt>(asLoaded, rankingRows<CCBWorldBossTopsExt>, 2 + kRankingHeader,
                                              twoDealersDamage),
        filledAndCounted<CCBWorldBossTops>(rankingShown, rankingRows<CCBWorldBossTops>, 2, twoDealersRanked),
        filledAndCounted<CCBBattleInfoView>(oldRoadsPage, oldRoadsTexts, 3, twoClassicMaps),
        filledAndCounted<CCBPopupPowerChargeView>(energyBoughtOnce, purchasesLeft, 1),
        filledAndCounted<CCBPopupChangeLeader>(asLoaded, leaderHeads, 2, twoHeroes),
        filledAndCounted<CCBPopupConfirmView>(noticeWithCheckBox, noticeTexts, 2),
        filledAndCounted<CCBGuideDialog>(eldersFirstTip, speakerNamed, 1),
        filled<CCBPopupBattleRoomView, CCBBattleGuest, kGuestPlaces>(asLoaded),
        filledAndCounted<CCBPopupMultipleChoice>(leadersChoices, choicesShown, 3),
        filledAndCounted<CCBWorldBossHpBar>(hurtSlime, bossTexts, 2),
        filled<CCBDropBoxRewardView, CCBDropBox, 1>(potionRevealed),
        filledAndCounted<CCBResUpdate>(updateFromThreeToFive, updateTexts, 3),
        filledAndCounted<CCBPopupInputNumber>(rubiesToGive, givingTexts, 2),
        filledAndCounted<CCBPopupInput>(foundingForCoins, foundingTexts, 1),
        filledAndCounted<CCBPopupInfoView>(storeyExplained, explainedTexts, 2),
        filledAndCounted<CCBPopupPlacardView>(serverResting, restingTexts, 1),
        filledAndCounted<CCBWorldBossGold>(counterRead, counterTexts, 2, gemsAndHearts),
        filledAndCounted<CCBWorldMapFrame>(secondRowThirdColumn, markersSelected, 2),
        filledAndCounted<CCBCityNameBG>(greenvalesBanner, bannerTexts, 1),
    };
}

}  // namespace catalogfixtures
